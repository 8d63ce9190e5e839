/*
 * Tests RVStyle's eight character formats and their grey for disabled text, then how RichView
 * builds paragraphs, runs and lines from Add, AddNL and AddPicture calls and from plain-text
 * files. The RichView tests query the view only after Format() has been called.
 */
#include "platform/RichView.h"

#include "TestFiles.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(RichViewStyles, EightTextStylesInOneFontFamily)
{
    RVStyle style;
    style.setFontName(QStringLiteral("Liberation Mono"));
    const struct {
        int style;
        qreal points;
        bool bold;
        QColor background;
    } cases[] = {
        {0, 10, false, QColor()},
        {1, 10, true, QColor(255, 255, 0)},
        {2, 8, false, QColor()},
        {3, 10, true, QColor()},
        {4, 10, true, QColor()},
        {5, 10, false, QColor(224, 224, 224)},
        {6, 10, false, QColor(255, 255, 136)},
        {7, 10, false, QColor(255, 77, 77)},
    };
    for (const auto &c : cases) {
        const QTextCharFormat f = style.format(c.style);
        EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Liberation Mono")}) << c.style;
        EXPECT_EQ(f.fontPointSize(), c.points) << c.style;
        EXPECT_EQ(f.fontWeight() == QFont::Bold, c.bold) << c.style;
        EXPECT_EQ(f.background().style() != Qt::NoBrush ? f.background().color() : QColor(), c.background) << c.style;
        EXPECT_EQ(RVStyle::styleOf(f), c.style);
    }
    // Style 7, on the red background, is the only style with a text colour of its own.
    EXPECT_EQ(style.format(7).foreground().color(), QColor(255, 255, 255));
}

// Style 2 (identification and author lines of the previews) is in the grey that the desktop
// gives disabled text, as the palette has it when the style sheet is built.
TEST(RichViewStyles, StyleTwoIsInTheGreyOfDisabledText)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(109, 109, 109));
    QGuiApplication::setPalette(palette);
    RVStyle style;
    const QColor built = style.format(2).foreground().color();

    // setFontName makes the style read the palette again, so the second grey shows up only in
    // formats read after that call.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(90, 80, 70));
    QGuiApplication::setPalette(palette);
    style.setFontName(QStringLiteral("Liberation Mono"));
    const QColor rebuilt = style.format(2).foreground().color();
    QGuiApplication::setPalette(saved);

    EXPECT_EQ(built, QColor(109, 109, 109));
    EXPECT_EQ(rebuilt, QColor(90, 80, 70));
    // No other style takes it: only style 7 has a text colour of its own.
    for (int other : {0, 1, 3, 4, 5, 6})
        EXPECT_EQ(style.format(other).foreground().style(), Qt::NoBrush) << other;
}

// Trace: Add opens paragraph 0, each AddNL starts a new paragraph (1 to 4), the second Add appends
// a run to paragraph 3, and AddPicture appends to paragraph 4. That gives 5 paragraphs.
TEST(RichView, RunsGoIntoParagraphsAsAddedWithTheirStyles)
{
    RVStyle style;
    RichView view(style);
    // The first run of an empty document opens its first paragraph.
    view.Add(QStringLiteral("ID testu: [2.11g]"), 2);
    view.AddNL(QStringLiteral("Autor: Novák"), 2);
    view.AddNL(QString(), 0);
    view.AddNL(QStringLiteral("TEST: Fyzika"), 6);
    view.Add(QStringLiteral(" dodatek"), 3);
    view.AddNL(QStringLiteral("   "), 0);
    view.AddPicture(QImage(40, 30, QImage::Format_RGB32));
    view.Format();

    ASSERT_EQ(view.ParagraphCount(), 5);
    EXPECT_EQ(view.ParagraphText(0), QStringLiteral("ID testu: [2.11g]"));
    EXPECT_EQ(view.ParagraphText(2), QString());
    EXPECT_EQ(view.ParagraphText(3), QStringLiteral("TEST: Fyzika dodatek"));
    const QList<RichRun> title = view.ParagraphRuns(3);
    ASSERT_EQ(title.size(), 2);
    EXPECT_EQ(title[0].style, 6);
    EXPECT_EQ(title[1].text, QStringLiteral(" dodatek"));
    EXPECT_EQ(title[1].style, 3);
    const QList<RichRun> picture = view.ParagraphRuns(4);
    ASSERT_EQ(picture.size(), 2);
    EXPECT_EQ(picture[0].text, QStringLiteral("   "));
    EXPECT_TRUE(picture[1].picture);
    EXPECT_EQ(picture[1].pictureSize, QSize(40, 30));

    // Clear leaves one empty paragraph. The next AddNL fills that paragraph instead of adding a
    // second, so the count stays 1.
    view.Clear();
    EXPECT_EQ(view.ParagraphCount(), 1);
    EXPECT_FALSE(view.HasText());
    view.AddNL(QStringLiteral("znovu"), 0);
    view.Format();
    EXPECT_EQ(view.ParagraphCount(), 1);
    EXPECT_EQ(view.ParagraphText(0), QStringLiteral("znovu"));
}

TEST(RichView, LinesKeepEveryCharacterButPictures)
{
    RVStyle style;
    RichView view(style);
    // A literal object replacement character is text like any other; only a real picture
    // stands outside the text. A line separator ends a line, a paragraph separator a paragraph.
    view.AddNL(QStringLiteral("a\u00A0b\uFFFC"), 0);
    view.Add(QStringLiteral("\u2028c\u2029d"), 3);
    view.AddNL(QStringLiteral("  "), 0);
    view.AddPicture(QImage(4, 3, QImage::Format_RGB32));
    view.Add(QStringLiteral("\uFFFC"), 0);
    view.Format();

    EXPECT_EQ(view.Lines(), QStringList({QStringLiteral("a\u00A0b\uFFFC"), QStringLiteral("c"), QStringLiteral("d"),
                                         QStringLiteral("  \uFFFC")}));
    EXPECT_EQ(view.LineCount(), 4);
    ASSERT_EQ(view.ParagraphCount(), 4);
    EXPECT_EQ(view.ParagraphText(0), QStringLiteral("a\u00A0b\uFFFC"));
    EXPECT_EQ(view.ParagraphText(3), QStringLiteral("  \uFFFC"));
    EXPECT_EQ(view.ParagraphRuns(1).value(0).text, QStringLiteral("c"));
    EXPECT_EQ(view.ParagraphRuns(1).value(0).style, 3);
    const QList<RichRun> runs = view.ParagraphRuns(3);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_TRUE(runs[1].picture);
    EXPECT_EQ(runs[2].text, QStringLiteral("\uFFFC"));
}

TEST(RichView, PlainTextLoadAndSave)
{
    RVStyle style;
    RichView view(style);
    // A file with CRLF line ends and an empty middle line loads as three lines, all in style 0.
    const QString header = testfiles::writeFile(QStringLiteral("Hlavicka_a.txt"), "Škola\r\n\r\n+TEST\r\n");
    ASSERT_TRUE(view.LoadText(header));
    view.Format();
    EXPECT_EQ(view.Lines(), QStringList({QStringLiteral("Škola"), QString(), QStringLiteral("+TEST")}));
    EXPECT_EQ(view.LineCount(), 3);
    EXPECT_EQ(view.ParagraphRuns(0).value(0).style, 0);
    ASSERT_TRUE(view.SaveText(QStringLiteral("Hlavicka_b.txt")));
    // SaveText writes CRLF line ends and a single byte in place of "Š", not the two bytes UTF-8
    // would use.
    EXPECT_EQ(testfiles::readFile(QStringLiteral("Hlavicka_b.txt")), QByteArray("\x8A kola\r\n\r\n+TEST\r\n").replace(" ", ""));

    // A file that cannot be read leaves an empty document.
    EXPECT_FALSE(view.LoadText(QStringLiteral("missing.txt")));
    // Even an empty document counts one line.
    EXPECT_FALSE(view.HasText());
    EXPECT_EQ(view.LineCount(), 1);
}

} // namespace
