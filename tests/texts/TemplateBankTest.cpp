#include "bank/TemplateBank.h"
#include "platform/TextFile.h"

#include "ReadBack.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QStringList commentLines()
{
    return fcExpertniNapoveda().split(QStringLiteral("\r\n"));
}

TEST(TemplateBank, CommentIsOneHundredSixCommentLinesJoinedByCrLf)
{
    const QString text = fcExpertniNapoveda();
    EXPECT_FALSE(text.endsWith(u'\n'));
    EXPECT_EQ(text.count(u'\r'), text.count(QStringLiteral("\r\n")));
    EXPECT_EQ(text.size(), 3728);

    const QStringList lines = commentLines();
    ASSERT_EQ(lines.size(), 106);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].startsWith(u'#')) << "line " << i + 1;
    const auto longest = std::max_element(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return a.size() < b.size();
    });
    EXPECT_EQ(longest->size(), 86);
    EXPECT_EQ(lines[0], "###");
    EXPECT_EQ(lines[1], "#");
    EXPECT_EQ(lines[105],
              "# Po ukončení editace je vhodné tento soubor přejmenovat a komentář možno vymazat.");
    // The file is written in Windows-1250; nothing may turn into "?" on the way.
    EXPECT_EQ(textfile::unwritableCharacters(text), QString());
}

// The comment shows paths as the program makes and reads them: from the folder of the bank
// (this very file), never from the program's folder.
TEST(TemplateBank, PicturePathExamplesLeadFromTheBanksFolder)
{
    EXPECT_TRUE(pathsLeadFromTheBanksFolder(commentLines(), QStringLiteral("# ")));
}

TEST(TemplateBank, FileLinesAreHeaderCommentAndSeparator)
{
    const QStringList lines = fcRadkySablony(QStringLiteral("24.12.2024"));
    ASSERT_EQ(lines.size(), 111);
    EXPECT_EQ(lines[0], "$Examoid");
    EXPECT_EQ(lines[1], "Název testu");
    EXPECT_EQ(lines[2], "24.12.2024");
    EXPECT_EQ(lines[3], "Autor testu");
    EXPECT_EQ(lines.mid(4, 106), commentLines());
    EXPECT_EQ(lines[110], "----------");

    // Read back, the comment vanishes and a bank without questions remains.
    const ReadBack bank = readBack(lines);
    EXPECT_EQ(bank.messages, QStringList());
    EXPECT_TRUE(bank.complete);
    EXPECT_EQ(bank.header, QStringList({"Název testu", "24.12.2024", "Autor testu"}));
    EXPECT_EQ(bank.kinds, QStringList());
}

TEST(TemplateBank, ExampleBlocksAreValidOnceUncommented)
{
    const QStringList lines = commentLines();
    // The examples stand between the first and the last commented separator line.
    QList<qsizetype> separators;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("# ---")))
            separators << i;
    ASSERT_FALSE(separators.isEmpty());
    const qsizetype first = separators.first();
    const qsizetype last = separators.last();
    ASSERT_EQ(first, 53);
    ASSERT_EQ(last, 103);

    QStringList blocks;
    for (qsizetype i = first; i <= last; ++i) {
        ASSERT_TRUE(lines[i].startsWith(QStringLiteral("# "))) << lines[i].toStdString();
        blocks << lines[i].mid(2);
    }
    EXPECT_EQ(blocks, fcUkazkoveBloky());
    // Uncommented under a bank header, they load as nine questions of every kind.
    const ReadBack bank = readBack(QStringList{"$Examoid", "Název", "Datum", "Autor"} + blocks);
    EXPECT_EQ(bank.messages, QStringList());
    EXPECT_TRUE(bank.complete);
    EXPECT_EQ(bank.kinds, QStringList({"open safety", "open", "open", "closed", "closed safety", "closed safety",
                                       "closed", "closed", "closed"}));
    EXPECT_EQ(blocks.first(),
              "---------- (těmito nejméně 6-ti znaky musí být oboustranně vymezena každá otázka!)");
    EXPECT_EQ(blocks.last(), "---------- (nezapomenout vymezovací pomlčky i na konci testu!)");
}

} // namespace
