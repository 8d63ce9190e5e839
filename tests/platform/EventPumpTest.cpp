#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <gtest/gtest.h>

namespace {

// Counts the events of the user type that reach it.
class Receiver : public QObject {
public:
    int received = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++received;
        return true;
    }
};

// Posts one event and calls the pump; true when the pump delivered what was pending.
bool pumpDelivers(EventPump &pump, Receiver &receiver)
{
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    const int before = receiver.received;
    pump();
    return receiver.received > before;
}

TEST(EventPump, ProcessesPendingEventsAtMostOncePerInterval)
{
    qint64 now = 0;
    EventPump pump;
    pump.setClock([&] { return now; });
    Receiver receiver;
    const struct {
        qint64 at;
        bool delivers;
        const char *what;
    } steps[] = {
        {0, false, "at the start"},
        {99, false, "just before the interval has passed"},
        {100, true, "once it has passed"},
        {100, false, "called again at the same moment"},
        {199, false, "the interval counts from the last pass"},
        {200, true, "the next interval has passed"},
        {5000, true, "after a long step"},
        {5050, false, "a long step earns no extra pass"},
    };
    for (const auto &step : steps) {
        now = step.at;
        EXPECT_EQ(pumpDelivers(pump, receiver), step.delivers) << step.what << " (" << step.at << " ms)";
    }
    QCoreApplication::removePostedEvents(&receiver);
}

TEST(EventPump, NowDeliversAtOnceAndStartBeginsAFreshInterval)
{
    qint64 now = 1000;
    EventPump pump;
    pump.setClock([&] { return now; });
    Receiver receiver;
    EXPECT_FALSE(pump.pumped());

    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    pump.now();
    EXPECT_EQ(receiver.received, 1);
    EXPECT_TRUE(pump.pumped());

    now = 1060;
    EXPECT_FALSE(pumpDelivers(pump, receiver)) << "the interval counts from the forced pass";
    pump.start();
    EXPECT_FALSE(pump.pumped());
    now = 1150;
    EXPECT_FALSE(pumpDelivers(pump, receiver)) << "nor from a start 90 ms ago";
    now = 1160;
    EXPECT_TRUE(pumpDelivers(pump, receiver));
    EXPECT_TRUE(pump.pumped());
}

TEST(EventPump, OnTheRealClockALoopOfManyStepsPumpsOncePerTenthOfASecond)
{
    EventPump pump;
    pump.start();
    Receiver receiver;
    QElapsedTimer loop;
    loop.start();
    int passes = 0;
    int steps = 0;
    while (loop.elapsed() < 350) {
        ++steps;
        if (pumpDelivers(pump, receiver))
            ++passes;
    }
    QCoreApplication::removePostedEvents(&receiver);
    EXPECT_GT(steps, 1000);
    EXPECT_GE(passes, 1);
    EXPECT_LE(passes, 350 / EventPump::kInterval + 1);
}

} // namespace
