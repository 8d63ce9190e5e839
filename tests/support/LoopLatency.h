#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <functional>

// Measures how promptly the event loop answers while it lives: a timer due every 10 ms notes
// the longest time between two of its runs. Each run may also take a step of the test
// (scrolling a view, say), given the number of the run, counted from 1.
//
// What counts is the time the loop's thread stood still of its own doing: working without
// coming back to the loop, or sleeping, or waiting for a file. The time it spent ready to run
// while the machine gave its processors to others (a machine busy with other builds and tests)
// is taken off, as the system counts it for each thread. Where the system does not count it,
// every millisecond counts.
class LoopLatency {
public:
    explicit LoopLatency(std::function<void(int run)> step = {}) : m_step(std::move(step))
    {
        m_clock.start();
        sample(&m_last, &m_lastWaited);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            qint64 now = 0;
            qint64 waited = 0;
            sample(&now, &waited);
            m_longestWall = qMax(m_longestWall, now - m_last);
            m_longest = qMax(m_longest, now - m_last - (waited - m_lastWaited));
            m_last = now;
            m_lastWaited = waited;
            if (m_step)
                m_step(++m_runs);
        });
        m_timer.start();
    }

    // Milliseconds since the measuring began.
    qint64 elapsed() const { return m_clock.elapsed(); }
    // The longest time between two runs of the timer in which the loop's thread stood still of
    // its own doing, in milliseconds.
    qint64 longest() const { return m_longest / 1000000; }
    // The longest time between two runs of the timer as a clock on the wall measures it, time
    // spent waiting for a processor included, in milliseconds.
    qint64 longestOnTheWall() const { return m_longestWall / 1000000; }

    // Nanoseconds the calling thread has spent ready to run but waiting for a processor since
    // it began; 0 where the system does not tell.
    static qint64 waitedForProcessor()
    {
        // The thread's time on a processor, its time waiting for one, and its number of turns.
        FILE *stats = std::fopen("/proc/thread-self/schedstat", "r");
        if (!stats)
            return 0;
        unsigned long long running = 0, waiting = 0;
        const bool read = std::fscanf(stats, "%llu %llu", &running, &waiting) == 2;
        std::fclose(stats);
        return read ? qint64(waiting) : 0;
    }

private:
    // Reads the clock and the time waited for a processor at one moment: a wait that comes
    // between the two readings would count the wait in one interval and the time it took in the
    // next, so they are read again until no wait came between them.
    void sample(qint64 *now, qint64 *waited) const
    {
        qint64 before = 0;
        do {
            before = waitedForProcessor();
            *now = m_clock.nsecsElapsed();
            *waited = waitedForProcessor();
        } while (*waited != before);
    }

    std::function<void(int)> m_step;
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;       // ns
    qint64 m_lastWaited = 0; // ns
    qint64 m_longest = 0;    // ns
    qint64 m_longestWall = 0; // ns
    int m_runs = 0;
};
