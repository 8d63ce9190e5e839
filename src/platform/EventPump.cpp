#include "platform/EventPump.h"

#include <QCoreApplication>

EventPump::EventPump()
{
    m_elapsed.start();
    m_last = time();
}

qint64 EventPump::time() const
{
    if (!m_clock)
        return m_elapsed.elapsed();
    // A clock of a test may stand for the outside world at this moment.
    if (m_beforeOutside)
        m_beforeOutside();
    ++m_depth;
    const qint64 t = m_clock();
    --m_depth;
    return t;
}

void EventPump::operator()()
{
    ++m_depth;
    if (time() - m_last >= kInterval)
        now();
    --m_depth;
}

void EventPump::now()
{
    if (m_beforeOutside)
        m_beforeOutside();
    ++m_depth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_pumped = true;
    // The interval counts from the end of this pass, so a slow pass is not followed at once by
    // the next one.
    m_last = time();
    --m_depth;
}

void EventPump::start()
{
    m_last = time();
    m_pumped = false;
}

void EventPump::setClock(Clock clock)
{
    m_clock = std::move(clock);
    m_last = time();
}
