#pragma once

#include "shell/Main.h"

#include "FakePlatform.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Steps of the window fixtures that do not depend on the platform under the window.
namespace windowfixture {

// Writes a bank (Windows-1250, CR LF) into the folder; returns its absolute path.
QString writeBank(const QString &folder, const QString &name, const QStringList &lines);
// The usual three header lines and a separator before the given question lines.
QStringList bank(const QStringList &body);
// Shows the window with a new bank started and its header filled, so that the editor body
// appears, the editor tab in front.
void showNewBankInEditor(TForm1 &form);

} // namespace windowfixture

// A fixture for tests that need a fresh current folder of their own, like a program started
// there: the folder is also the executable's folder of a scripted platform of the given kind.
template <class PlatformType>
class BasicFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_home = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        platform.executableDir = m_dir.path();
    }
    void TearDown() override { QDir::setCurrent(m_home); }

    QString folder() const { return m_dir.path(); }

    QTemporaryDir m_dir;
    QString m_home;
    PlatformType platform;
};

using FolderTest = BasicFolderTest<FakePlatform>;

// A fixture for tests that drive the real window: a fresh current folder that is also the
// executable's folder, a scripted platform of the given kind, and a window built on it.
template <class PlatformType>
class BasicWindowTest : public BasicFolderTest<PlatformType> {
protected:
    using Folder = BasicFolderTest<PlatformType>;
    using Folder::m_dir;
    using Folder::platform;

    void SetUp() override
    {
        Folder::SetUp();
        if (!::testing::Test::HasFatalFailure())
            form = std::make_unique<TForm1>(platform);
    }
    void TearDown() override
    {
        form.reset();
        Folder::TearDown();
    }

    QString writeBank(const QString &name, const QStringList &lines)
    {
        return windowfixture::writeBank(m_dir.path(), name, lines);
    }
    // Presses "Načíst test" with the file chosen in its dialog.
    void loadBank(const QString &path)
    {
        platform.setNextFileName(path);
        form->Button4Click();
    }
    static QStringList bank(const QStringList &body) { return windowfixture::bank(body); }
    void showNewBankInEditor() { windowfixture::showNewBankInEditor(*form); }

    std::unique_ptr<TForm1> form;
};

using WindowTest = BasicWindowTest<FakePlatform>;
