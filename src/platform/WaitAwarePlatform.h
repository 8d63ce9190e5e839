#pragma once

#include "platform/Platform.h"

#include <functional>

// Passes every call on to another platform, and brackets each call that waits for the user (a
// message box, a yes/no box, a file or picture dialog) with `beforeWait` and `afterWait`.
// While such a call waits, its own event loop lets in what was sent to the window; and
// meanwhile the user may have added, renamed or removed files, so what the program keeps of
// the file system is stale by then.
class WaitAwarePlatform : public Platform {
public:
    WaitAwarePlatform(Platform &inner, std::function<void()> beforeWait, std::function<void()> afterWait);

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &caption) override;
    QString openFileDialog(const QString &filter) override;
    QString openPictureDialog(const QString &filter) override;
    void openDocument(const QString &path) override;
    QDateTime currentTime() override;
    QString executableFolder() override;

private:
    // Runs beforeWait when it comes and afterWait when it goes, also when the call it guards
    // throws.
    struct Waited {
        explicit Waited(const WaitAwarePlatform &p) : afterWait(p.m_afterWait)
        {
            if (p.m_beforeWait)
                p.m_beforeWait();
        }
        ~Waited()
        {
            if (afterWait)
                afterWait();
        }
        const std::function<void()> &afterWait;
    };

    Platform &m_inner;
    std::function<void()> m_beforeWait;
    std::function<void()> m_afterWait;
};
