#pragma once

#include "FakePlatform.h"

#include <functional>

// The scripted platform with a hook that runs inside every message box, yes/no box and picture
// dialog, while the run that shows it is still on the stack, as a real box's own event loop
// would let an automation client or an accessibility client in.
class BoxPlatform : public FakePlatform {
public:
    std::function<void()> inBox;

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

private:
    void hook()
    {
        if (inBox)
            inBox();
    }
};
