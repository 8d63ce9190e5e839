// Presses that the desktop's accessibility bus hands to the window during a run are not
// carried out once the run is over. The bus's own thread reads its messages one by one and
// hands each to the window, waiting until the window has taken it before it reads the next:
// a press sent during the run may reach the window only after the run has taken out what was
// waiting for it.
#include "WindowFixture.h"

#include "platform/Random.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSemaphore>
#include <QThread>
#include <QtTest/QTest>

#include <atomic>

namespace {

using PressesAfterRun = WindowTest;

const QString kSep = QStringLiteral("----------");

// Hands the accessible press actions of the given buttons to the window one at a time, each
// only once the window has carried out the one before, as the accessibility bus does. Like the
// bus, it hands them to an object of its own on the window's thread, outside the window.
class BusThread : public QThread {
public:
    BusThread(QObject *adaptor, QList<QPushButton *> buttons) : m_adaptor(adaptor), m_buttons(std::move(buttons)) {}
    std::atomic<int> handedOver{0};
    QSemaphore posted; // released as each press is handed over

protected:
    void run() override
    {
        for (QPushButton *button : std::as_const(m_buttons)) {
            QMetaObject::invokeMethod(
                m_adaptor,
                [this, button] {
                    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
                    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    m_taken.release();
                },
                Qt::QueuedConnection);
            posted.release();
            m_taken.acquire();
            ++handedOver;
        }
    }

private:
    QObject *m_adaptor;
    QList<QPushButton *> m_buttons;
    QSemaphore m_taken; // released as the window carries out each press
};

TEST_F(PressesAfterRun, PressesSentDuringTheUnpumpedEndOfSestavaAreNotCarriedOutAfterIt)
{
    QStringList body;
    for (int i = 1; i <= 12; ++i)
        body << QStringLiteral("Otázka %1?").arg(i) << QStringLiteral("a) ano") << QStringLiteral("*b) ne") << kSep;
    platform.setNextFileName(writeBank(QStringLiteral("banka.txt"), bank(body)));
    form->setRandom(std::make_unique<DefaultRandom>(5));
    form->Button1Click();
    ASSERT_EQ(form->NrMax, 12);
    form->TrackBar6->setValue(20);

    // The pump lets events in at its first looks; then the run goes on to its end without
    // reaching the pump again, and the bus hands over "Založit test" and "Zavřít test".
    qint64 clock = 0;
    int looks = 0;
    QObject adaptor;
    BusThread bus(&adaptor, {form->Button5, form->Button13});
    form->pumpa().setClock([&] {
        if (!form->probihaOperace())
            return clock;
        if (++looks == 3) {
            bus.start();
            bus.posted.acquire(); // the first press waits for the window
        }
        if (looks <= 3)
            clock += EventPump::kInterval;
        return clock;
    });
    form->Button3Click();
    form->pumpa().setClock({});
    ASSERT_GE(looks, 3);

    // Long enough for what the bus still holds and for a button's animated click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bus.isFinished(); }, 5000));
    QTest::qWait(300);
    bus.wait();
    EXPECT_EQ(bus.handedOver, 2);
    EXPECT_EQ(form->NrMax, 12);
    EXPECT_EQ(form->Otazka[1].Otazka, QStringLiteral("Otázka 1?"));
    EXPECT_EQ(platform.questions, QStringList());
    EXPECT_FALSE(form->Memo13->Lines().isEmpty());
}

} // namespace
