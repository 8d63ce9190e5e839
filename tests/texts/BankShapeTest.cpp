/*
 * Tests the bankshape checker with one list that holds each accepted block form, and with
 * misshapen inputs that must each give a fault text. It also covers the bank-level identification
 * check and the removal of comment lines.
 */
#include "BankShape.h"

#include <gtest/gtest.h>

namespace {

// The checker that the text tests rely on must refuse what the bank reader refuses, or the
// tests of the example banks would pass on anything.
TEST(BankShape, AcceptsEveryKindOfBlockAndRefusesMisshapenOnes)
{
    // Four blocks: a bare question, an open answer with its picture, a question with picture, note
    // and open answer, and closed answers a) to c) with pictures and a starred answer; the
    // three-dash line is also a separator.
    const QStringList good = {
        "----------", "!Otázka", "----------", "Otázka", ":", "@a.jpg", "---",
        "Otázka", "@q.jpg", "&pozn", ":odp", "----------",
        "[nic]", "@q.jpg", "a) A", "@a.jpg", "*b)", "c) C", "----------",
    };
    EXPECT_EQ(bankshape::checkBlocks(good).toStdString(), "");
    EXPECT_EQ(bankshape::checkBank(QStringList{"$Examoid", "N", "D", "A"} + good).toStdString(), "");

    struct Case {
        const char *name;
        QStringList lines;
    } bad[] = {
        {"letters out of order", {"---", "Q", "a) A", "c) C", "---"}},
        {"first answer not a)", {"---", "Q", "b) B", "---"}},
        {"two pictures after an answer", {"---", "Q", "a) A", "@x", "@y", "---"}},
        {"picture without a path", {"---", "Q", "a) A", "@ ", "---"}},
        {"note before the picture", {"---", "Q", "&n", "@p", "---"}},
        {"line after the open answer", {"---", "Q", ":o", "a) A", "---"}},
        {"upper-case letter", {"---", "Q", "A) A", "---"}},
        {"empty line", {"---", "Q", "", "---"}},
        {"not closed by a separator", {"---", "Q", "a) A"}},
    };
    for (const auto &c : bad)
        EXPECT_NE(bankshape::checkBlocks(c.lines), QString()) << c.name;

    // The identification line is compared case-sensitively, so the lower-case "$examoid" is
    // refused.
    EXPECT_NE(bankshape::checkBank({"$examoid", "N", "D", "A", "---"}), QString());
    // Only lines whose first character is "#" are dropped: " #y" stays because of its leading
    // space.
    EXPECT_EQ(bankshape::withoutComments({"$Examoid", "#x", " #y", "---"}),
              (QStringList{"$Examoid", " #y", "---"}));
}

} // namespace
