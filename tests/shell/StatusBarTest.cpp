#include "shell/Main.h"

#include "WindowFixture.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class StatusBar : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form->Timer2->setInterval(40);
    }

    // Whether the icon panel shows the light blue envelope.
    bool envelopeShown()
    {
        const QImage image = form->StatusBar1->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < 21 && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() > 150 && c.blue() > c.red() + 40)
                    return true;
            }
        return false;
    }
};

TEST_F(StatusBar, TransientMessageEndsAfterItsInterval)
{
    form->show();
    EXPECT_FALSE(envelopeShown());
    form->procStavovaZprava(QStringLiteral("Hotovo."));
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
    EXPECT_TRUE(envelopeShown());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Timer2->isActive(); }, 2000));
    // The text stays in the panel but is no longer drawn.
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
    EXPECT_FALSE(envelopeShown());
}

TEST_F(StatusBar, AnEmptyMessageKeepsTheEnvelopeUntilARealOneHasHadItsTime)
{
    form->procStavovaZprava(QString());
    QTest::qWait(150);
    EXPECT_TRUE(form->Timer2->isActive());
    form->procStavovaZprava(QStringLiteral("Prázdný test nelze ukládat."));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->Timer2->isActive(); }, 2000));
}

TEST_F(StatusBar, ANewMessageRestartsTheInterval)
{
    // Once some of the first message's interval has gone, a second message gives the interval
    // back whole: more time remains after it than before it, which without the restart could
    // never be. The test waits until the first interval has visibly run down, however long
    // that takes on a busy machine.
    form->Timer2->setInterval(2000);
    form->procStavovaZprava(QStringLiteral("první"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Timer2->remainingTime() < 1500; }, 10000));
    const int before = form->Timer2->remainingTime();
    form->procStavovaZprava(QStringLiteral("druhá"));
    EXPECT_GT(form->Timer2->remainingTime(), before);
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("druhá"));
    // The interval's end, driven by hand: the message is no longer drawn.
    form->Timer2Timer();
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("druhá"));
}

TEST_F(StatusBar, ATickProcessesPendingEventsFirst)
{
    // A message started by an event that is still waiting when the tick comes is ended by that
    // same tick.
    QMetaObject::invokeMethod(
        form.get(), [this] { form->procStavovaZprava(QStringLiteral("Hotovo.")); }, Qt::QueuedConnection);
    form->Timer2Timer();
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
    EXPECT_FALSE(form->Timer2->isActive());
}

TEST_F(StatusBar, FileNamePanelFollowsTheTabShown)
{
    form->souborTest = QStringLiteral("/home/ucitel/banky/fyzika.txt");
    form->souborHlavicka = QStringLiteral("C:\\Hlavicky\\Hlavicka_zima.txt");
    form->PageControl1->setCurrentWidget(form->TabSheet8);
    EXPECT_EQ(form->StatusBar1->panelText(2), QStringLiteral("Hlavicka_zima.txt"));
    form->PageControl1->setCurrentWidget(form->TabSheet9);
    EXPECT_EQ(form->StatusBar1->panelText(2), QStringLiteral("fyzika.txt"));
    form->souborTest.clear();
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    EXPECT_TRUE(form->StatusBar1->panelText(2).isEmpty());
}

} // namespace
