#pragma once

#include "FakePlatform.h"

#include <functional>

// The scripted platform with a hook that runs inside every message box, yes/no box and picture
// dialog, while the run that shows it is still on the stack, as a real box's own event loop
// would let an automation client or an accessibility client in; and one of its own inside the
// open-file dialog.
class BoxPlatform : public FakePlatform {
public:
    std::function<void()> inBox;
    std::function<void()> inFileDialog;

    void showMessage(const QString &text) override
    {
        hook();
        FakePlatform::showMessage(text);
    }
    bool askYesNo(const QString &text, const QString &caption) override
    {
        hook();
        return FakePlatform::askYesNo(text, caption);
    }
    QString openPictureDialog(const QString &filter) override
    {
        hook();
        return FakePlatform::openPictureDialog(filter);
    }
    QString openFileDialog(const QString &filter) override
    {
        if (inFileDialog)
            inFileDialog();
        return FakePlatform::openFileDialog(filter);
    }

private:
    void hook()
    {
        if (inBox)
            inBox();
    }
};
