#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// Measures how promptly the event loop answers while it lives: a timer due every 10 ms notes
// the longest time between two of its runs. Each run may also take a step of the test
// (scrolling a view, say), given the number of the run, counted from 1.
class LoopLatency {
public:
    explicit LoopLatency(std::function<void(int run)> step = {}) : m_step(std::move(step))
    {
        m_clock.start();
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            m_longest = qMax(m_longest, now - m_last);
            m_last = now;
            if (m_step)
                m_step(++m_runs);
        });
        m_timer.start();
    }

    // Milliseconds since the measuring began.
    qint64 elapsed() const { return m_clock.elapsed(); }
    // The longest time between two runs of the timer, in milliseconds.
    qint64 longest() const { return m_longest; }

private:
    std::function<void(int)> m_step;
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_runs = 0;
};
