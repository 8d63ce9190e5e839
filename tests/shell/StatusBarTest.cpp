#include "shell/Main.h"

#include "FakePlatform.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

class StatusBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        form = std::make_unique<TForm1>(platform);
        form->Timer2->setInterval(40);
    }
    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(m_home);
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

    QTemporaryDir m_dir;
    QString m_home;
    FakePlatform platform;
    std::unique_ptr<TForm1> form;
};

TEST_F(StatusBar, TransientMessageEndsAfterItsInterval)
{
    form->show();
    EXPECT_FALSE(envelopeShown());
    form->procStavovaZprava(QStringLiteral("Hotovo."));
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("Hotovo."));
    EXPECT_TRUE(envelopeShown());
    QTRY_VERIFY_WITH_TIMEOUT(!form->Timer2->isActive(), 2000);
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
    QTRY_VERIFY_WITH_TIMEOUT(!form->Timer2->isActive(), 2000);
}

TEST_F(StatusBar, ANewMessageRestartsTheInterval)
{
    form->Timer2->setInterval(300);
    form->procStavovaZprava(QStringLiteral("první"));
    QTest::qWait(200);
    form->procStavovaZprava(QStringLiteral("druhá"));
    QTest::qWait(200);
    // 400 ms after the first message, but only 200 ms after the second one.
    EXPECT_TRUE(form->Timer2->isActive());
    EXPECT_EQ(form->StatusBar1->panelText(1), QStringLiteral("druhá"));
    QTRY_VERIFY_WITH_TIMEOUT(!form->Timer2->isActive(), 2000);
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
