#include "platform/RichPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QRegion>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A small picture in two colours, so that a misplaced or scaled copy shows in a comparison.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    for (int y = 0; y < height; y += 3)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(200, 60, 20));
    return image;
}

// The lines of a preview, added to any view with the same adding operations: small grey
// lines, empty lines of both sizes, an identification line appended to an empty line, runs of
// several styles in one line, all eight styles, pictures behind blanks and a picture alone,
// taller and lower than the text, characters that the style's font lacks.
template <class View>
void addPreviewLines(View &view)
{
    const QImage tall = picture(120, 90);
    const QImage low = picture(30, 6);
    view.Add(QStringLiteral("ID testu: [2.11g20240305140709, 1.1]"), 2);
    view.AddNL(QStringLiteral("Autor: Jan Novák"), 2);
    view.AddNL(QString(), 2);
    view.AddNL(QString(), 0);
    view.AddNL(QStringLiteral("TEST: Fyzika 1   (VARIANTA testu č. 1)"), 6);
    view.Add(QStringLiteral(" dodatek"), 3);
    for (int style = 0; style < RVStyle::kStyleCount; ++style)
        view.AddNL(QStringLiteral("Styl %1: Příliš žluťoučký kůň úpěl ďábelské ódy.").arg(style), style);
    view.AddNL(QString(), 0);
    view.Add(QStringLiteral("ID testu: [2.11g20240305140709, 1.2]"), 2);
    view.AddNL(QString(), 0);
    view.Add(QStringLiteral("                                    "), 0);
    view.AddPicture(tall);
    view.AddNL(QString(), 0);
    view.AddPicture(tall);
    view.AddNL(QStringLiteral("malé"), 2);
    view.Add(QStringLiteral(" VELKÉ"), 4);
    view.Add(QStringLiteral(" a obrázek"), 0);
    view.AddPicture(low);
    view.AddNL(QStringLiteral("a) ano"), 0);
    view.AddNL(QString(), 2);
    view.AddNL(QStringLiteral("1. Kolik je 2 + 2?"), 0);
    // Characters from other fonts, alone and beside a picture; each line ends with them.
    view.AddNL(QStringLiteral("Znaky jiných písem: \u05D0 \u6F22\u5B57 \u2713"), 0);
    view.AddNL(QString(), 0);
    view.AddPicture(tall);
    view.Add(QStringLiteral(" \u6F22\u5B57 \u2713 "), 0);
    view.AddNL(QStringLiteral("\u2713 \u2713"), 2);
    view.AddNL(QStringLiteral("*"), 0);
    view.AddNL(QString(), 0);
}

// Qt's own text layout of the same lines, a paragraph for every line, as the reference for
// where the lines stand and how they look.
struct Reference {
    explicit Reference(const RVStyle &style, QWidget *parent) : view(style, parent)
    {
        view.setReadOnly(true);
        view.setFrameShape(QFrame::NoFrame);
    }
    RichView view;
};

struct Font {
    const char *family;
    const char *name;
};

// How a font reads in the test's name and its messages.
void PrintTo(const Font &font, std::ostream *out)
{
    *out << font.family;
}

class RichPreviewLayout : public ::testing::TestWithParam<Font> {};

// Every line at the same y and with the same height as in a text document of the same lines;
// the content as high and as wide as the document. Pixel for pixel, the view shows what the
// text document shows, at the top and scrolled down; only a character that a monospaced font
// does not draw in a column of its own keeps to its cells in the view (where it stands is the
// business of the test of cells below), so what stands right of the first such character of a
// line is not compared.
TEST_P(RichPreviewLayout, LinesStandAndLookAsInATextDocument)
{
    RVStyle style;
    style.setFontName(QString::fromLatin1(GetParam().family));
    QWidget window;
    Reference reference(style, &window);
    RichPreview preview(style, &window);
    preview.setFrameShape(QFrame::NoFrame);
    // Narrower than the widest lines: both scroll sideways too.
    reference.view.setGeometry(0, 0, 300, 260);
    preview.setGeometry(0, 300, 300, 260);
    addPreviewLines(reference.view);
    addPreviewLines(preview);
    reference.view.Format();
    preview.Format();
    window.resize(520, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTextDocument *document = reference.view.document();
    ASSERT_EQ(preview.LineCount(), document->blockCount());
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    int line = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next(), ++line) {
        ASSERT_EQ(b.layout()->lineCount(), 1);
        // The space a line takes in the document: its paragraph's, whole pixels.
        const QRectF rect = layout->blockBoundingRect(b);
        ASSERT_EQ(rect.top(), std::floor(rect.top())) << "line " << line;
        ASSERT_EQ(rect.height(), std::floor(rect.height())) << "line " << line;
        EXPECT_EQ(preview.lineTop(line), qint64(rect.top())) << "line " << line << " " << b.text().toStdString();
        EXPECT_EQ(preview.lineHeight(line), int(rect.height())) << "line " << line << " " << b.text().toStdString();
    }
    EXPECT_EQ(preview.contentHeight(), qint64(document->size().height()));
    EXPECT_EQ(preview.contentWidth(), qint64(std::ceil(document->size().width())));
    EXPECT_EQ(preview.Lines(), reference.view.Lines());

    // The same pixels at the top left, scrolled to the end, and scrolled to the right edge, with
    // no focus on either.
    for (const char *where : {"top left", "end", "right edge"}) {
        SCOPED_TRACE(where);
        for (QAbstractScrollArea *view : {static_cast<QAbstractScrollArea *>(&reference.view),
                                          static_cast<QAbstractScrollArea *>(&preview)}) {
            if (where == std::string("end"))
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
            if (where == std::string("right edge"))
                view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        }
        EXPECT_EQ(preview.verticalScrollBar()->maximum(), reference.view.verticalScrollBar()->maximum());
        EXPECT_EQ(preview.horizontalScrollBar()->maximum(), reference.view.horizontalScrollBar()->maximum());
        ASSERT_GT(preview.horizontalScrollBar()->maximum(), 0);
        ASSERT_EQ(preview.scrollOffset() > 0, where != std::string("top left"));
        const QImage expected = reference.view.viewport()->grab().toImage();
        const QImage seen = preview.viewport()->grab().toImage();
        ASSERT_EQ(seen.size(), expected.size());
        QRegion notCompared;
        if (QFontInfo(style.format(0).font()).fixedPitch()) {
            for (int l = 0; l < preview.LineCount(); ++l) {
                const QStringView text = preview.lineText(l);
                for (const RichRun &run : preview.ParagraphRuns(l)) {
                    const qsizetype other = run.text.indexOf(QRegularExpression(QStringLiteral("[\u2713\u6F22]")));
                    if (run.picture || other < 0)
                        continue;
                    const QRect first = preview.characterRect(preview.offsetOf(l, int(text.indexOf(run.text) + other)));
                    notCompared += QRect(first.left(), first.top(), seen.width(), first.height());
                    break;
                }
            }
        }
        int differing = 0;
        QRect rect;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                if (seen.pixel(x, y) != expected.pixel(x, y) && !notCompared.contains(QPoint(x, y))) {
                    ++differing;
                    rect |= QRect(x, y, 1, 1);
                }
        EXPECT_EQ(differing, 0) << "in " << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, RichPreviewLayout,
                         ::testing::Values(Font{"Liberation Mono", "Monospaced"}, Font{"DejaVu Sans", "Proportional"}),
                         [](const auto &info) { return std::string(info.param.name); });

// Every character of a line takes the one cell that the wrapping counts for it, as on paper:
// a tab or another control character, a line separator or an invisible format character is a
// blank cell, a character from another font keeps to its cells, and a combining accent stands on
// the letter before it. The text keeps every character: the lines, the copy and the screen
// reader get them back as they were added, at the same offsets.
TEST(RichPreviewCells, EveryCharacterOfALineTakesItsOwnCell)
{
    RVStyle style;
    style.setFontName(QStringLiteral("Liberation Mono"));
    RichPreview view(style);
    const struct {
        const char *name;
        QString text;
        int style;
    } cases[] = {
        {"a question with tabs", QStringLiteral("1. Jaký\tje rozdíl\tmezi napětím\t\ta proudem?"), 0},
        {"an answer with other control characters",
         QStringLiteral("a) \x01první\x0B" "druhá\x0Ctřetí\x1Fčtvrtá\x7Fpátá\u0085šestá\u009Fsedmá"), 0},
        {"a header line in bold", QStringLiteral("Jméno:\tTřída:\t\tDatum:"), 4},
        {"a title", QStringLiteral("TEST:\tFyzika   (VARIANTA testu č. 1)"), 6},
        {"an author line, small", QStringLiteral("Autor:\tJan\tNovák"), 2},
        {"invisible characters",
         QStringLiteral("Neviditelné:\u200Bznaky\u00ADuvnitř\uFEFFslov\u2028i\u202Eobrácený\u2060text"), 0},
        {"characters from other fonts", QStringLiteral("Jiná písma: x\u6F22\u5B57y x\U0001F600y x\u2230y konec"), 0},
        {"a combining accent, before a character from another font",
         QStringLiteral("Složené: c\u030Císlo \u6F22 a dál"), 0},
    };
    const int styles[] = {0, 2, 4, 6};
    QStringList all;
    for (const auto &c : cases) {
        view.AddNL(c.text, c.style);
        all << c.text;
    }
    // Lines of visible characters, one in every style: where the cells of that style are.
    for (int s : styles)
        view.AddNL(QString(80, QLatin1Char('~')), s);
    view.Format();
    view.resize(900, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_EQ(view.LineCount(), int(std::size(cases) + std::size(styles)));

    for (int line = 0; line < int(std::size(cases)); ++line) {
        const auto &c = cases[line];
        SCOPED_TRACE(c.name);
        const int cells = int(std::size(cases) + (std::find(std::begin(styles), std::end(styles), c.style) - styles));
        EXPECT_EQ(view.lineText(line), c.text);
        // Each character (each cluster a text editor keeps together) begins in its cell: the
        // cell of its first code unit, not counting the combining accents before it.
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, c.text);
        for (qsizetype k = 0; k >= 0 && k < c.text.size(); k = clusters.toNextBoundary()) {
            const int cell = int(k - c.text.left(k).count(QChar(0x030C)));
            EXPECT_EQ(view.characterRect(view.offsetOf(line, int(k))).left(),
                      view.characterRect(view.offsetOf(cells, cell)).left())
                << "character " << k;
        }
    }

    // The copy and the screen reader get every character back.
    view.selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QString text = all.join(QLatin1Char('\n')) + QLatin1Char('\n') +
                         QStringList(std::size(styles), QString(80, QLatin1Char('~'))).join(QLatin1Char('\n'));
    EXPECT_EQ(QApplication::clipboard()->text(), text);
    QAccessibleTextInterface *accessible = QAccessible::queryAccessibleInterface(&view)->textInterface();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->characterCount(), text.size());
    EXPECT_EQ(accessible->text(0, accessible->characterCount()), text);
    const int header = int(text.indexOf(cases[2].text));
    int start = 0, end = 0;
    EXPECT_EQ(accessible->textAtOffset(header + 9, QAccessible::LineBoundary, &start, &end), cases[2].text);
    EXPECT_EQ(accessible->textAtOffset(header + 6, QAccessible::CharBoundary, &start, &end), QStringLiteral("\t"));
}

// A view of a few lines, shown, with the caret at its start.
class RichPreviewInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        style.setFontName(QStringLiteral("Liberation Mono"));
        view = std::make_unique<RichPreview>(style);
        addLines(*view);
        view->Format();
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
    }

    static void addLines(RichPreview &v)
    {
        v.AddNL(QStringLiteral("první řádek"), 0);
        v.AddNL(QStringLiteral("druhý řádek s více"), 3);
        v.Add(QStringLiteral(" slovy"), 0);
        v.AddNL(QString(), 2);
        v.AddNL(QStringLiteral("   "), 0);
        v.AddPicture(picture(120, 90));
        v.AddNL(QStringLiteral("poslední"), 0);
    }

public:
    // Just right of a character's left edge, in the viewport: a click there puts the caret
    // before the character.
    QPoint at(int line, int column) const
    {
        const QRect r = view->characterRect(view->offsetOf(line, column));
        return QPoint(r.left() + 1, r.center().y());
    }

protected:
    RVStyle style;
    std::unique_ptr<RichPreview> view;
};

// Keys and clicks select what they select in any text view, and Ctrl+C copies that, LF between
// lines and no picture.
TEST_F(RichPreviewInput, KeysAndClicksSelectAndCopyTheTextOfTheirLines)
{
    using Keys = std::function<void(RichPreview *, const RichPreviewInput &)>;
    const auto keys = [](std::initializer_list<QKeyCombination> list) {
        return Keys([combinations = std::vector<QKeyCombination>(list)](RichPreview *v, const RichPreviewInput &) {
            for (QKeyCombination c : combinations)
                QTest::keyClick(v, c.key(), c.keyboardModifiers());
        });
    };
    const struct {
        const char *what;
        Keys act;
        QString selected;
    } cases[] = {
        {"Ctrl+A", keys({Qt::CTRL | Qt::Key_A}),
         QStringLiteral("první řádek\ndruhý řádek s více slovy\n\n   \nposlední")},
        {"Shift+End", keys({Qt::SHIFT | Qt::Key_End}), QStringLiteral("první řádek")},
        {"Shift+Down", keys({Qt::SHIFT | Qt::Key_Down}), QStringLiteral("první řádek\n")},
        {"Right, Shift+Right twice", keys({Qt::Key_Right, Qt::SHIFT | Qt::Key_Right, Qt::SHIFT | Qt::Key_Right}),
         QStringLiteral("rv")},
        {"Ctrl+End, Shift+Home", keys({Qt::CTRL | Qt::Key_End, Qt::SHIFT | Qt::Key_Home}), QStringLiteral("poslední")},
        {"Ctrl+End, Shift+Up (past the picture line's text)", keys({Qt::CTRL | Qt::Key_End, Qt::SHIFT | Qt::Key_Up}),
         QStringLiteral("\nposlední")},
        {"Down, Shift+PageDown, Shift+Ctrl+Home", keys({Qt::Key_Down, Qt::SHIFT | Qt::Key_PageDown,
                                                        Qt::SHIFT | Qt::CTRL | Qt::Key_Home}),
         QStringLiteral("první řádek\n")},
        {"Shift+Left at the start", keys({Qt::SHIFT | Qt::Key_Left}), QString()},
        {"double-click on a word", [](RichPreview *v, const RichPreviewInput &t) {
             QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, t.at(1, 15));
         }, QStringLiteral("více")},
        {"triple-click on line 1", [](RichPreview *v, const RichPreviewInput &t) {
             QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, t.at(1, 3));
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, t.at(1, 3));
         }, QStringLiteral("druhý řádek s více slovy")},
        {"drag from line 0 to line 1", [](RichPreview *v, const RichPreviewInput &t) {
             QTest::mousePress(v->viewport(), Qt::LeftButton, {}, t.at(0, 6));
             QTest::mouseMove(v->viewport(), t.at(1, 5));
             QMouseEvent move(QEvent::MouseMove, t.at(1, 5), v->viewport()->mapToGlobal(t.at(1, 5)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(v->viewport(), &move);
             QTest::mouseRelease(v->viewport(), Qt::LeftButton, {}, t.at(1, 5));
         }, QStringLiteral("řádek\ndruhý")},
        {"click, Shift+click", [](RichPreview *v, const RichPreviewInput &t) {
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, t.at(4, 4));
             QTest::mouseClick(v->viewport(), Qt::LeftButton, Qt::ShiftModifier, t.at(1, 14));
         }, QStringLiteral("více slovy\n\n   \nposl")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        view->setSelection(0, 0);
        // Far enough apart that no click makes a double-click with the one before.
        QTest::qWait(QApplication::doubleClickInterval() / 4);
        QApplication::clipboard()->setText(QStringLiteral("(nothing copied)"));
        c.act(view.get(), *this);
        EXPECT_EQ(view->selectedText(), c.selected);
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), c.selected.isEmpty() ? QStringLiteral("(nothing copied)") : c.selected);
        if (QTest::currentTestFailed())
            break;
    }
}


// What a screen reader gets: the text with LF between lines, and the character, word or line at
// an offset, a line being one line of the view; the caret and the selection.
TEST_F(RichPreviewInput, SpeaksThroughTheAccessibleTextInterface)
{
    const QString all = QStringLiteral("první řádek\ndruhý řádek s více slovy\n\n   \nposlední");
    view->setAccessibleName(QStringLiteral("Náhled otázek"));
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view.get());
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface *text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Náhled otázek"));
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    EXPECT_EQ(view->property("plainText").toString(), all);
    EXPECT_EQ(text->characterCount(), all.size());
    EXPECT_EQ(text->text(0, text->characterCount()), all);

    const int word = int(all.indexOf(QStringLiteral("více"))) + 1; // inside "více"
    const int empty = int(all.indexOf(QStringLiteral("\n\n"))) + 1; // the empty line
    const struct {
        int offset;
        QAccessible::TextBoundaryType boundary;
        QString at, before, after;
    } cases[] = {
        {word, QAccessible::CharBoundary, QStringLiteral("í"), QStringLiteral("v"), QStringLiteral("c")},
        {word, QAccessible::WordBoundary, QStringLiteral("více"), QStringLiteral(" "), QStringLiteral(" ")},
        {word, QAccessible::LineBoundary, QStringLiteral("druhý řádek s více slovy"), QStringLiteral("první řádek"),
         QString()},
        {0, QAccessible::LineBoundary, QStringLiteral("první řádek"), QString(), QStringLiteral("druhý řádek s více slovy")},
        {empty, QAccessible::LineBoundary, QString(), QStringLiteral("druhý řádek s více slovy"), QStringLiteral("   ")},
        {int(all.size()), QAccessible::LineBoundary, QStringLiteral("poslední"), QStringLiteral("   "), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " boundary " << int(c.boundary));
        int start = -2, end = -2;
        const QString at = text->textAtOffset(c.offset, c.boundary, &start, &end);
        EXPECT_EQ(at, c.at);
        EXPECT_EQ(all.mid(start, end - start), c.at);
        EXPECT_EQ(text->textBeforeOffset(c.offset, c.boundary, &start, &end), c.before);
        EXPECT_EQ(text->textAfterOffset(c.offset, c.boundary, &start, &end), c.after);
    }

    // The caret and the selection as the keys leave them.
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
    const int line1 = int(all.indexOf(QLatin1Char('\n'))) + 1;
    const int line1End = int(all.indexOf(QLatin1Char('\n'), line1));
    EXPECT_EQ(text->cursorPosition(), line1End);
    ASSERT_EQ(text->selectionCount(), 1);
    int start = 0, end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(line1, line1End));

    // Selecting through the interface moves the view's own selection.
    text->setSelection(0, 0, 5);
    EXPECT_EQ(view->selectedText(), QStringLiteral("první"));
}

// The same view grown long: a thousand more lines and a last one far wider than the viewport,
// which shows a few lines only.
class RichPreviewLong : public RichPreviewInput {
protected:
    void SetUp() override
    {
        RichPreviewInput::SetUp();
        if (HasFatalFailure())
            return;
        for (int i = 0; i < 1000; ++i)
            view->AddNL(QStringLiteral("řádek %1").arg(i), i % 3);
        view->AddNL(QStringLiteral("konec ") + QString(300, QLatin1Char('x')) + QStringLiteral(" opravdu"), 0);
        view->Format();
        view->resize(300, 120);
        text = QAccessible::queryAccessibleInterface(view.get())->textInterface();
        ASSERT_NE(text, nullptr);
    }

    // Where the caret stands across the viewport.
    int caretX() const
    {
        const qint64 caret = view->caretOffset();
        int line = 0, column = 0;
        view->positionOf(caret, &line, &column);
        if (column < view->lineText(line).size())
            return view->characterRect(caret).left();
        const QRect before = view->characterRect(caret - 1);
        return before.left() + before.width();
    }

    QAccessibleTextInterface *text = nullptr;
};

// A caret or a selection that a screen reader sets far from the lines in view brings the caret
// into the viewport, across as well as down, as a key that moves the caret does; the view's own
// selection stays as the reader set it.
TEST_F(RichPreviewLong, ACaretSetThroughTheAccessibleTextInterfaceIsScrolledIntoView)
{
    const int last = view->LineCount() - 1;
    const qint64 lastStart = view->offsetOf(last, 0);
    const qint64 end = view->characterCount();
    using Act = std::function<void(QAccessibleTextInterface *)>;
    const struct {
        const char *what;
        bool fromBottomRight; // where the view stands before
        Act act;
        qint64 anchor, caret;
    } cases[] = {
        {"setCursorPosition on the last line", false, [&](auto *t) { t->setCursorPosition(int(lastStart + 3)); },
         lastStart + 3, lastStart + 3},
        {"setCursorPosition at the end of the wide last line", false, [&](auto *t) { t->setCursorPosition(int(end)); },
         end, end},
        {"setSelection from the first line to the last", false, [&](auto *t) { t->setSelection(0, 2, int(lastStart + 5)); },
         2, lastStart + 5},
        {"addSelection ending near the end", false, [&](auto *t) { t->addSelection(10, int(end - 4)); }, 10, end - 4},
        {"setSelection backwards to the first line", true, [&](auto *t) { t->setSelection(0, int(end), 3); }, end, 3},
        {"setCursorPosition halfway", true, [&](auto *t) { t->setCursorPosition(int(end / 2)); }, end / 2, end / 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        view->setSelection(0, 0);
        if (c.fromBottomRight) {
            view->scrollToOffset(view->contentHeight());
            view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        } else {
            view->ScrollToTop();
        }
        c.act(text);
        EXPECT_EQ(view->anchorOffset(), c.anchor);
        EXPECT_EQ(view->caretOffset(), c.caret);
        EXPECT_EQ(text->cursorPosition(), int(c.caret));
        int line = 0, column = 0;
        view->positionOf(c.caret, &line, &column);
        EXPECT_GE(view->lineTop(line), view->scrollOffset()) << "line " << line;
        EXPECT_LE(view->lineTop(line) + view->lineHeight(line), view->scrollOffset() + view->viewport()->height())
            << "line " << line;
        EXPECT_GE(caretX(), 0);
        EXPECT_LE(caretX(), view->viewport()->width());
    }

    // Taking the selection away leaves the caret, and so the view, where they are.
    text->setSelection(0, int(lastStart), int(end));
    view->ScrollToTop();
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(view->caretOffset(), end);
    EXPECT_EQ(view->scrollOffset(), 0);
}

std::string str(const QString &s)
{
    return s.toStdString();
}

std::string str(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

template <class T>
T str(T value)
{
    return value;
}

// One line of a probe's record: the values, a space between them.
template <class... T>
void note(std::vector<std::string> &record, const T &...values)
{
    std::ostringstream line;
    ((line << str(values) << ' '), ...);
    record.push_back(line.str());
}

// What a view told of itself, and what it showed.
struct Probe {
    std::vector<std::string> said;
    QImage shown;
};

// Brings the view to one state (a selection from the fourth character to the end, scrolled to
// the bottom and to the left), takes its pixels and asks it everything: its lines and text;
// every line's geometry, text and runs; every offset's position, rectangle and accessible units;
// the lines at heights and the offsets at points of the viewport; then where keys, a click and
// a screen reader take the caret and the view. Lines and offsets are asked for well past the
// view's own, so that a view that reads past what it measured gives itself away.
Probe probe(RichPreview &view)
{
    constexpr int kLines = 24;
    constexpr int kOffsets = 160;
    constexpr int kFar = 1 << 20;
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(&view)->textInterface();
    Probe probe;
    std::vector<std::string> &r = probe.said;
    view.setSelection(3, kFar);
    view.scrollToOffset(qint64(1) << 40);
    view.horizontalScrollBar()->setValue(0);
    probe.shown = view.viewport()->grab().toImage();

    note(r, "lines", view.LineCount(), view.HasText(), view.Lines().join(QLatin1Char('|')));
    note(r, "text", view.toPlainText(), view.characterCount(), view.property("plainText").toString());
    note(r, "content", view.contentHeight(), view.contentWidth(), view.firstVisibleLine(), view.scrollOffset(),
         view.verticalScrollBar()->maximum(), view.horizontalScrollBar()->maximum());
    note(r, "selection", view.anchorOffset(), view.caretOffset(), view.selectedText());
    for (int i = -1; i < kLines; ++i) {
        note(r, "line", i, view.lineTop(i), view.lineHeight(i), view.lineText(i).toString(), view.ParagraphText(i),
             view.offsetOf(i, 0), view.offsetOf(i, kFar));
        for (const RichRun &run : view.ParagraphRuns(i))
            note(r, "run", i, run.text, run.style, run.picture, run.pictureSize.height());
    }
    for (int offset = -1; offset < kOffsets; ++offset) {
        int line = -1, column = -1;
        view.positionOf(offset, &line, &column);
        note(r, "offset", offset, line, column, view.characterRect(offset), view.textBetween(offset, offset + 4));
        note(r, "accessible rect", offset, text->characterRect(offset));
        for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary}) {
            int s1 = -2, e1 = -2, s2 = -2, e2 = -2, s3 = -2, e3 = -2;
            const QString at = text->textAtOffset(offset, boundary, &s1, &e1);
            const QString before = text->textBeforeOffset(offset, boundary, &s2, &e2);
            const QString after = text->textAfterOffset(offset, boundary, &s3, &e3);
            note(r, "unit", offset, int(boundary), at, s1, e1, before, s2, e2, after, s3, e3);
        }
    }
    for (int y = -20; y < 1000; y += 7)
        note(r, "y", y, view.lineAtContentY(y));
    for (int y = 0; y < view.viewport()->height(); y += 23)
        for (int x = 0; x < view.viewport()->width(); x += 37) {
            const QPoint point(x, y);
            note(r, "point", x, y, view.offsetAtViewportPoint(point),
                 text->offsetAtPoint(view.viewport()->mapToGlobal(point)));
        }
    note(r, "accessible", text->characterCount(), text->text(0, kFar), text->cursorPosition(), text->selectionCount());

    const auto where = [&](const char *after) {
        note(r, after, view.anchorOffset(), view.caretOffset(), view.scrollOffset(),
             view.horizontalScrollBar()->value(), view.selectedText());
    };
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    where("Ctrl+End");
    QTest::keyClick(&view, Qt::Key_PageUp);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&view, Qt::Key_Right, Qt::ShiftModifier);
    where("PageUp, Shift+Down, Shift+Right");
    text->setCursorPosition(kFar);
    where("setCursorPosition far");
    text->setSelection(0, 1, kFar);
    where("setSelection far");
    text->scrollToSubstring(40, 45);
    where("scrollToSubstring");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(60, 250));
    where("click");
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    where("Ctrl+A");
    return probe;
}

// The first few entries where two records differ, or nothing.
std::string differences(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()) && shown < 8; ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)";
        const std::string y = i < b.size() ? b[i] : "(none)";
        if (x != y) {
            out += "\n  " + x + "\n  " + y;
            ++shown;
        }
    }
    return out;
}

// Lines added while a view is built, before it is formatted again.
struct Additions {
    const char *name;
    bool clearFirst; // the view emptied first: what it shows is one empty line
    std::function<void(RichPreview &)> add;
};

void PrintTo(const Additions &a, std::ostream *os)
{
    *os << a.name;
}

class RichPreviewBeforeFormat : public RichPreviewInput, public ::testing::WithParamInterface<Additions> {};

// Between adding lines and formatting them, a paint, a screen reader or any query finds the view
// as it was last formatted: the same lines, text, geometry and pixels, nothing read past what was
// measured; the keys and the reader move over those lines only. After Format() the view is what a
// view given every line at once and formatted then is.
TEST_P(RichPreviewBeforeFormat, ShowsAndReportsTheLinesLastFormattedUntilItIsFormattedAgain)
{
    if (GetParam().clearFirst)
        view->Clear();
    const Probe before = probe(*view);
    ASSERT_FALSE(before.shown.isNull());

    GetParam().add(*view);
    const Probe meanwhile = probe(*view);
    EXPECT_TRUE(meanwhile.said == before.said) << "where they differ, after the additions and before:"
                                               << differences(meanwhile.said, before.said);
    EXPECT_TRUE(meanwhile.shown == before.shown) << "the pixels changed before Format()";
    // A paint as the window system asks for one, too.
    view->viewport()->repaint();

    view->Format();
    RichPreview reference(style);
    if (!GetParam().clearFirst)
        addLines(reference);
    GetParam().add(reference);
    reference.Format();
    reference.resize(view->size());
    reference.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
    const Probe formatted = probe(*view);
    const Probe whole = probe(reference);
    EXPECT_TRUE(formatted.said == whole.said) << "where they differ, formatted again and formatted at once:"
                                              << differences(formatted.said, whole.said);
    EXPECT_NE(formatted.said.front(), before.said.front()) << "the added lines are not there";
}

INSTANTIATE_TEST_SUITE_P(
    Additions, RichPreviewBeforeFormat,
    ::testing::Values(
        Additions{"LinesAfterTheFormattedOnes", false,
                  [](RichPreview &v) {
                      v.AddNL(QStringLiteral("nový řádek"), 0);
                      v.Add(QStringLiteral(" a další"), 3);
                      v.AddPicture(picture(40, 30));
                      v.AddNL(QString(), 2);
                      v.AddNL(QStringLiteral("přidaný na konec"), 6);
                  }},
        Additions{"TheLastLineGrown", false,
                  [](RichPreview &v) {
                      // The same style as the line's run: the run itself grows.
                      v.Add(QStringLiteral(" prodloužený"), 0);
                      v.Add(QStringLiteral(" jiným"), 4);
                      v.AddPicture(picture(40, 200));
                      v.Add(QStringLiteral(" za obrázkem"), 0);
                  }},
        Additions{"TheLastLineGrownThenLinesOfPictures", false,
                  [](RichPreview &v) {
                      v.AddPicture(picture(20, 20));
                      v.AddNL(QString(), 0);
                      v.AddPicture(picture(120, 90));
                      v.AddNL(QStringLiteral("\u6F22\u5B57 \u2713"), 2);
                      v.AddPicture(picture(30, 6));
                  }},
        Additions{"LinesAfterAClear", true,
                  [](RichPreview &v) {
                      v.Add(QStringLiteral("první po vyprázdnění"), 2);
                      v.AddPicture(picture(30, 60));
                      for (int i = 0; i < 12; ++i)
                          v.AddNL(QStringLiteral("řádek %1").arg(i), i % RVStyle::kStyleCount);
                  }}),
    [](const auto &info) { return std::string(info.param.name); });

// A view taller than a scroll bar can count (3 * 10^9 pixels) still scrolls over every line:
// the bar's range stands for the whole height, its end shows the last line, and the wheel and
// the keys move by pixels as anywhere else.
TEST(RichPreviewScrolling, AViewTallerThanTheScrollBarsRangeReachesEveryLine)
{
    RVStyle style;
    RichPreview view(style);
    QImage tall(1, 30000, QImage::Format_Mono);
    tall.fill(1);
    const int lines = 100000;
    for (int i = 0; i < lines; ++i) {
        view.AddNL(QStringLiteral("řádek %1").arg(i), 0);
        view.AddPicture(tall);
    }
    view.AddNL(QStringLiteral("konec"), 6);
    view.Format();
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const qint64 height = view.contentHeight();
    ASSERT_GT(height, qint64(lines) * 30000);
    const qint64 maxOffset = height - view.viewport()->height();
    QScrollBar *bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    bar->setValue(bar->maximum());
    EXPECT_EQ(view.scrollOffset(), maxOffset);
    EXPECT_EQ(view.lineTop(lines) + view.lineHeight(lines), height - RichPreview::kMargin);
    EXPECT_EQ(view.ParagraphText(view.lineAtContentY(maxOffset + view.viewport()->height() - 10)), QStringLiteral("konec"));
    bar->setValue(bar->maximum() / 2);
    EXPECT_NEAR(double(view.scrollOffset()), double(maxOffset) / 2, double(maxOffset) / bar->maximum() + 1);

    // A wheel notch: three steps of 20 pixels, though one unit of the bar is thousands.
    const qint64 before = view.scrollOffset();
    QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_EQ(view.scrollOffset(), before + 3 * 20);

    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view.scrollOffset(), maxOffset);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(view.caretOffset(), view.characterCount());
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.ParagraphText(view.firstVisibleLine()), QStringLiteral("řádek %1").arg(lines - 1));
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view.scrollOffset(), 0);
    EXPECT_EQ(bar->value(), 0);
}

} // namespace
