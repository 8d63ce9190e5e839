#include "platform/EventPump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <gtest/gtest.h>

#include <functional>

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

// Without a clock of its own the pump reads a steady clock: however fast a loop calls it, it
// first delivers once a tenth of a second has passed since the start, and next a tenth of a
// second after that pass, never sooner. The test waits for each pass as long as it takes; a
// busy machine only makes it slower.
TEST(EventPump, OnTheRealClockItPumpsOnlyOnceAnIntervalHasPassed)
{
    Receiver receiver;
    EventPump pump;
    QElapsedTimer since;
    since.start();
    pump.start();
    for (const char *pass : {"the first pass", "the next pass"}) {
        SCOPED_TRACE(pass);
        int steps = 0;
        bool delivered = false;
        while (!delivered && since.elapsed() < 10000) {
            ++steps;
            delivered = pumpDelivers(pump, receiver);
        }
        ASSERT_TRUE(delivered);
        EXPECT_GT(steps, 1); // the calls before it only read the clock
        // The pump counts whole milliseconds, and the next interval starts at the end of the
        // pass, a moment before this timer starts again.
        EXPECT_GE(since.nsecsElapsed(), (EventPump::kInterval - 2) * 1000000LL);
        since.restart();
    }
    QCoreApplication::removePostedEvents(&receiver);
}

// Whatever way the pump comes to let events in, at once or once its interval has passed on
// the steady clock, it first runs what is to happen before the outside comes in (the program
// reads there the texts it puts back after a change from outside), and only then delivers what
// was sent; it is active while it delivers, and only then.
TEST(EventPump, ReadiesForTheOutsideBeforeEveryPassAndIsActiveOnlyWhileItLetsEventsIn)
{
    EventPump pump;
    QStringList seen;
    pump.setBeforeOutside([&] { seen << QStringLiteral("before, %1").arg(pump.active() ? "active" : "idle"); });
    class Probe : public QObject {
    public:
        std::function<void()> onUser;

    protected:
        bool event(QEvent *event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            onUser();
            return true;
        }
    } probe;
    probe.onUser = [&] { seen << QStringLiteral("event, %1").arg(pump.active() ? "active" : "idle"); };
    const QStringList pass{QStringLiteral("before, idle"), QStringLiteral("event, active")};

    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    pump.now();
    EXPECT_EQ(seen, pass) << "at once";
    EXPECT_FALSE(pump.active());

    seen.clear();
    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    QElapsedTimer since;
    since.start();
    while (seen.isEmpty() && since.elapsed() < 10000)
        pump();
    EXPECT_EQ(seen, pass) << "once the interval has passed";
    EXPECT_FALSE(pump.active());
    QCoreApplication::removePostedEvents(&probe);
}

} // namespace
