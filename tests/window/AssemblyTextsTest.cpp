// Texts on the assembly tab stay inside their own fields: a bank's name, author or date too
// long for its field is shortened with an ellipsis, and counts of three digits keep clear of
// the captions beside them.
#include "WindowFixture.h"

#include "shell/LongTexts.h"

#include <QAccessible>
#include <QTest>

namespace {

using AssemblyTexts = WindowTest;

QString repeated(const QString &word, int length)
{
    QString text;
    while (text.size() < length)
        text += word;
    return text.left(length);
}

TEST_F(AssemblyTexts, ALongBankTextIsShortenedInItsFieldAndReadWhole)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QString author = repeated(QStringLiteral("Jiří Šťastný-Žluťoučký "), 95);
    const QString name = repeated(QStringLiteral("Bezpečnost práce v laboratoři "), 95);
    const QString date = QStringLiteral("1.9.2018");
    platform.setNextFileName(writeBank(QStringLiteral("dlouhy.txt"),
                                       {QStringLiteral("$Examoid"), name, date, author, QStringLiteral("----------"),
                                        QStringLiteral("Co je hmotnost?"), QStringLiteral(":veličina"),
                                        QStringLiteral("----------")}));
    form->Button1Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();

    const struct {
        QLabel *field;
        QString text;
        bool shortened;
    } cases[] = {{form->StaticText25, author, true}, {form->StaticText28, name, true}, {form->StaticText29, date, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        auto *field = qobject_cast<TZkracenyPopisek *>(c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_FALSE(field->isHidden());
        // Everything that reads the field (the sheets' author line among them) gets it whole.
        EXPECT_EQ(field->text(), c.text);
        // The field ends short of "Sestava" beside it; what it draws fits inside it.
        EXPECT_LT(field->geometry().right(), form->Button3->x());
        const QString shown = field->zobrazenyText();
        EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->contentsRect().width());
        EXPECT_EQ(field->jeZkraceny(), c.shortened);
        if (c.shortened) {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
            EXPECT_TRUE(c.text.startsWith(shown.chopped(1)));
        } else {
            EXPECT_EQ(shown, c.text);
        }
        // The whole text is the tooltip and the accessible description of a shortened field.
        const QString whole = c.shortened ? c.text : QString();
        EXPECT_EQ(field->toolTip(), whole);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        EXPECT_EQ(iface->text(QAccessible::Description), whole);
        EXPECT_EQ(iface->text(QAccessible::Name), c.text);
    }

    // A field given room for its whole text shows it whole and drops the tooltip; narrowed
    // again, it is shortened again.
    auto *author25 = static_cast<TZkracenyPopisek *>(form->StaticText25);
    const QRect designed = author25->geometry();
    author25->resize(author25->fontMetrics().horizontalAdvance(author) + 10, designed.height());
    EXPECT_FALSE(author25->jeZkraceny());
    EXPECT_TRUE(author25->toolTip().isEmpty());
    EXPECT_TRUE(author25->accessibleDescription().isEmpty());
    author25->setGeometry(designed);
    EXPECT_TRUE(author25->jeZkraceny());
    EXPECT_EQ(author25->toolTip(), author);

    // A text that looks like markup is shown as written.
    form->StaticText29->setText(QStringLiteral("<b>1.9.2018</b>"));
    EXPECT_EQ(form->StaticText29->textFormat(), Qt::PlainText);
    EXPECT_EQ(form->StaticText29->sizeHint().width(),
              form->StaticText29->fontMetrics().horizontalAdvance(QStringLiteral("<b>1.9.2018</b>")) +
                  2 * form->StaticText29->margin());
}

TEST_F(AssemblyTexts, ThreeDigitCountsKeepAGapToTheCaptionsAndTheTotal)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const int kGap = 3;
    const struct {
        QLabel *caption, *value, *count;
        QSlider *bar;
    } rows[] = {
        {form->StaticText4, form->StaticText5, form->StaticText7, form->TrackBar2},
        {form->StaticText8, form->StaticText11, form->StaticText17, form->TrackBar5},
        {form->StaticText9, form->StaticText12, form->StaticText18, form->TrackBar3},
        {form->StaticText10, form->StaticText13, form->StaticText19, form->TrackBar4},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.caption->text().toStdString());
        r.value->setText(QStringLiteral("999"));
        r.count->setText(QStringLiteral("999"));
        // The value is drawn right-aligned: its digits start this far right.
        const QFontMetrics valueFont = r.value->fontMetrics();
        const int valueLeft = r.value->x() + r.value->contentsRect().right() + 1 - valueFont.horizontalAdvance(r.value->text());
        const int captionRight = r.caption->x() + r.caption->fontMetrics().horizontalAdvance(r.caption->text());
        EXPECT_GE(valueLeft - captionRight, kGap);
        // Nor does the value reach the store total's box or leave the frame of the panel.
        const QRect value = r.value->geometry();
        EXPECT_FALSE(value.intersects(form->Panel10->geometry()));
        EXPECT_LT(value.right(), form->Bevel1->geometry().right());
        // The count at the track bar's right end fits its label, clear of the track bar.
        const QRect count = r.count->geometry();
        EXPECT_LE(r.count->fontMetrics().horizontalAdvance(r.count->text()), r.count->contentsRect().width());
        EXPECT_GE(count.left() - r.bar->geometry().right(), kGap);
        EXPECT_LT(count.right(), form->Bevel1->geometry().right());
    }
    form->StaticText30->setText(QStringLiteral("Σ 999"));
    EXPECT_LE(form->StaticText30->fontMetrics().horizontalAdvance(form->StaticText30->text()),
              form->StaticText30->contentsRect().width());
}

} // namespace
