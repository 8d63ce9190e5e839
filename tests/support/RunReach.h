#pragma once

#include "BoxPlatform.h"
#include "PdfTools.h"
#include "TestFiles.h"

#include "platform/EventPump.h"
#include "shell/Main.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

// Runs `run` on the window and calls `reach` once while the run lets the outside in: as the
// pump lets in what was sent to the window by the third look at the pump's clock (the clock
// moves a whole interval at every look, so the run lets events in at every step and its work
// has begun by then), or in the first box or dialog the run shows, whichever comes first; with
// `inFileDialog`, also in its open-file dialog. True when `reach` was called.
inline bool reachDuringRun(TForm1 &form, BoxPlatform &platform, const std::function<void()> &run,
                           const std::function<void()> &reach, bool inFileDialog = false)
{
    bool reached = false;
    const auto once = [&] {
        if (reached || !form.probihaOperace())
            return;
        reached = true;
        reach();
    };
    qint64 clock = 0;
    int looks = 0;
    // What is sent to it and not yet taken goes with it.
    QObject receiver;
    form.pumpa().setClock([&] {
        // Sent as the outside world sends: it waits for the pump.
        if (form.probihaOperace() && ++looks == 3)
            QMetaObject::invokeMethod(&receiver, once, Qt::QueuedConnection);
        return clock += EventPump::kInterval;
    });
    platform.inBox = once;
    if (inFileDialog)
        platform.inFileDialog = once;
    run();
    platform.inBox = nullptr;
    platform.inFileDialog = nullptr;
    form.pumpa().setClock({});
    return reached;
}

// A parameterised test whose runs make folders of their own current: the folder that was
// current before the test is current again after it.
template <class Param>
class RunInFolderTest : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override { m_home = QDir::currentPath(); }
    void TearDown() override { QDir::setCurrent(m_home); }

private:
    QString m_home;
};

// What a run leaves outside the bank and the editor, as text to compare: the enabled buttons,
// every file of the folder (a PDF file as its text, any other as its bytes), and the boxes,
// dialogs and documents the platform was asked for.
inline QStringList runTraces(TForm1 &form, const FakePlatform &platform, const QString &folder)
{
    QStringList s;
    QStringList enabled;
    for (QPushButton *b : form.tlacitka())
        if (b->isEnabled())
            enabled << b->objectName();
    s << QStringLiteral("enabled: ") + enabled.join(QLatin1Char(' '));
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        s << name + QStringLiteral(": ") +
                 (name.endsWith(QStringLiteral(".pdf")) ? pdftools::pdfText(path)
                                                        : QString::fromLatin1(testfiles::readFile(path).toHex()));
    }
    s << QStringLiteral("messages: ") + platform.messages.join(QLatin1Char('|'))
      << QStringLiteral("questions: ") + platform.questions.join(QLatin1Char('|'))
      << QStringLiteral("dialogs: ") + platform.dialogFilters.join(QLatin1Char('|'))
      << QStringLiteral("picture dialogs: %1").arg(platform.pictureDialogs);
    for (const QString &opened : std::as_const(platform.openedDocuments))
        s << QStringLiteral("opened: ") + QFileInfo(opened).fileName();
    return s;
}
