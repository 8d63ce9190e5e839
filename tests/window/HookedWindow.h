#pragma once

#include "FakePlatform.h"

#include "shell/Main.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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
class HookedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        platform.executableDir = m_dir.path();
        form = std::make_unique<TForm1>(platform);
    }

    void TearDown() override
    {
        form.reset();
        QDir::setCurrent(m_home);
    }

    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
    QString m_home;
    HookedPlatform platform;
    std::unique_ptr<TForm1> form;
};
