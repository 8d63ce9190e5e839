#pragma once

#include "platform/Platform.h"

#include <functional>

// Passes every call on to another platform and runs `afterWait` when a call that waited for the
// user returns: a message box, a yes/no box, a file or picture dialog. Meanwhile the user may
// have added, renamed or removed files, so what the program keeps of the file system is
// stale by then.
class WaitAwarePlatform : public Platform {
public:
    WaitAwarePlatform(Platform &inner, std::function<void()> afterWait);

    void showMessage(const QString &text) override;
    bool askYesNo(const QString &text, const QString &caption) override;
    QString openFileDialog(const QString &filter) override;
    QString openPictureDialog(const QString &filter) override;
    void openDocument(const QString &path) override;
    QDateTime currentTime() override;
    QString executableFolder() override;

private:
    // Runs afterWait when it goes, also when the call it guards throws.
    struct Waited {
        const std::function<void()> &afterWait;
        ~Waited()
        {
            if (afterWait)
                afterWait();
        }
    };

    Platform &m_inner;
    std::function<void()> m_afterWait;
};
