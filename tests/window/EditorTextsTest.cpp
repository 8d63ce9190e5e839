// Texts put into the question editor's memos and edits come back as they were set: no
// character is changed, none is cut off, and only line breaks become one blank each.
#include "TestFiles.h"
#include "WindowFixture.h"

namespace {

using EditorTexts = WindowTest;

// Each case writes one text into five memos and four one-line edits and compares what text()
// returns with the expected reading, so a change in any one control fails with that control's
// name.
TEST_F(EditorTexts, ComeBackUnchangedExceptLineBreaks)
{
    const QString &nbsp = testfiles::kNoBreakSpace;
    // The long text is expected back unchanged, so any truncation by a control fails the case.
    const QString longText = testfiles::longText();
    // set is written with setText; read is what text() must return afterwards.
    const struct {
        const char *name;
        QString set;
        // In the CR LF case, "a\r\nb\nc\rd" must read "a b c d": CR LF counts as one break and
        // gives one blank, not two.
        QString read;
    } cases[] = {
        {"no-break spaces", QStringLiteral("v") + nbsp + QStringLiteral("Praze 5") + nbsp + QStringLiteral("kg"),
         QStringLiteral("v") + nbsp + QStringLiteral("Praze 5") + nbsp + QStringLiteral("kg")},
        {"only a no-break space", nbsp, nbsp},
        {"blanks at both ends, not trimmed", QStringLiteral("  x  "), QStringLiteral("  x  ")},
        {"line and paragraph separators",
         QStringLiteral("a") + QChar(QChar::LineSeparator) + QStringLiteral("b") + QChar(QChar::ParagraphSeparator) +
             QStringLiteral("c"),
         QStringLiteral("a b c")},
        {"CR LF, LF and CR", QStringLiteral("a\r\nb\nc\rd"), QStringLiteral("a b c d")},
        {"a line break at the end", QStringLiteral("a\n"), QStringLiteral("a ")},
        {"40,000 characters", longText, longText},
    };
    // SCOPED_TRACE labels every failure inside the loop with the case name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (TMemo *memo : {form->Memo1, form->Memo2, form->Memo3, form->Memo7, form->Memo11}) {
            memo->setText(c.set);
            EXPECT_EQ(memo->text(), c.read) << memo->objectName().toStdString();
        }
        for (QLineEdit *edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4}) {
            edit->setText(c.set);
            EXPECT_EQ(edit->text(), c.read) << edit->objectName().toStdString();
        }
    }
}

} // namespace
