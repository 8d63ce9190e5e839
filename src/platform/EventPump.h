#pragma once

#include <QElapsedTimer>

#include <functional>
#include <utility>

// Lets the window live through a long run on the GUI thread: at most once per interval it
// processes the pending events (paints, timers, deferred layout), without user input, which
// waits in the queue. Loops call it on every step; between two intervals a call only reads
// the clock.
class EventPump {
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;
    static constexpr int kInterval = 100;

    EventPump();

    // Processes the pending events when the interval has passed since the last time.
    void operator()();
    // Processes the pending events at once (something must be seen before the work goes on)
    // and starts the interval afresh.
    void now();
    // Starts the interval afresh and forgets whether events were processed: a new run begins.
    void start();
    // Whether events were processed since the last start().
    bool pumped() const { return m_pumped; }
    // Whether the pump is processing events at this moment: what reaches the window now was
    // sent to it from outside.
    bool active() const { return m_depth > 0; }

    // Tests replace the clock.
    void setClock(Clock clock);
    // Runs whenever the pump is about to let in what comes from outside, before it processes
    // events.
    void setBeforeOutside(std::function<void()> beforeOutside) { m_beforeOutside = std::move(beforeOutside); }

private:
    qint64 time() const;

    QElapsedTimer m_elapsed;
    Clock m_clock;
    std::function<void()> m_beforeOutside;
    qint64 m_last = 0;
    bool m_pumped = false;
    int m_depth = 0;
};
