#pragma once

#include "shell/Main.h"

#include "FakePlatform.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A fixture for tests that drive the real window: a fresh current folder, the scripted
// platform and a window built on it.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a bank (Windows-1250, CR LF) into the test's folder; returns its absolute path.
    QString writeBank(const QString &name, const QStringList &lines);
    // Presses "Načíst test" with the file chosen in its dialog.
    void loadBank(const QString &path);
    // The usual three header lines and a separator before the given question lines.
    static QStringList bank(const QStringList &body);
    // Shows the window with a new bank started and its header filled, so that the editor body
    // appears, the editor tab in front.
    void showNewBankInEditor();

    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
    QString m_home;
    FakePlatform platform;
    std::unique_ptr<TForm1> form;
};
