#pragma once

#include "FakePlatform.h"
#include "WindowFixture.h"

#include "shell/Main.h"


#include <gtest/gtest.h>

#include <functional>

// The scripted platform with a hook that runs inside every message box, while the handler
// that showed it is still on the stack: a test can look at the window at that very moment,
// or press a button as a user could if the box let them.
class HookedPlatform : public FakePlatform {
public:
    std::function<void(const QString &)> duringMessage;

    void showMessage(const QString &text) override
    {
        FakePlatform::showMessage(text);
        if (duringMessage)
            duringMessage(text);
    }
};

// Like WindowTest, with the hooked platform under the window.
using HookedWindowTest = BasicWindowTest<HookedPlatform>;
