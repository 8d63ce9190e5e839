#include "platform/EventPump.h"

#include <QCoreApplication>

EventPump::EventPump()
{
    m_elapsed.start();
    m_last = time();
}

qint64 EventPump::time() const
{
    return m_clock ? m_clock() : m_elapsed.elapsed();
}

void EventPump::operator()()
{
    if (time() - m_last >= kInterval)
        now();
}

void EventPump::now()
{
    if (m_beforeOutside)
        m_beforeOutside();
    ++m_depth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --m_depth;
    m_pumped = true;
    // The interval counts from the end of this pass, so a slow pass is not followed at once by
    // the next one.
    m_last = time();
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
