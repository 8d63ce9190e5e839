/*
 * Forwards every platform call to the wrapped platform. Each of the four calls that block on the
 * user first builds a Waited guard, so beforeWait runs before the inner call and afterWait after
 * it. openDocument, currentTime and executableFolder pass straight through with no bracketing.
 */
#include "platform/WaitAwarePlatform.h"

// Either callback may be empty; Waited checks each before calling it.
WaitAwarePlatform::WaitAwarePlatform(Platform &inner, std::function<void()> beforeWait,
                                     std::function<void()> afterWait)
    : m_inner(inner), m_beforeWait(std::move(beforeWait)), m_afterWait(std::move(afterWait))
{
}

void WaitAwarePlatform::showMessage(const QString &text)
{
    // The guard is a local that lives to the end of the method, so afterWait fires only once the
    // inner call has returned.
    const Waited waited(*this);
    m_inner.showMessage(text);
}

bool WaitAwarePlatform::askYesNo(const QString &text, const QString &caption)
{
    const Waited waited(*this);
    return m_inner.askYesNo(text, caption);
}

QString WaitAwarePlatform::openFileDialog(const QString &filter)
{
    const Waited waited(*this);
    return m_inner.openFileDialog(filter);
}

QString WaitAwarePlatform::openPictureDialog(const QString &filter)
{
    const Waited waited(*this);
    return m_inner.openPictureDialog(filter);
}

// Handing a file to the desktop does not wait for the program that opens it.
void WaitAwarePlatform::openDocument(const QString &path)
{
    m_inner.openDocument(path);
}

QDateTime WaitAwarePlatform::currentTime()
{
    return m_inner.currentTime();
}

QString WaitAwarePlatform::executableFolder()
{
    return m_inner.executableFolder();
}
