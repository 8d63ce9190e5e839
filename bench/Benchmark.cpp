// Times the main operations through the real window on a bank of 999 questions:
// loading it (reading, the editor walk and validation), saving it, an assembly of 50 variants
// of 30 questions with shuffled answers and both previews, and both PDF files of that
// assembly, without and with pictures; and what an assembly costs without shuffling and
// when the draw has to find every question of a category.
#include "shell/Main.h"

#include "FakePlatform.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// 999 questions: a mix of the four categories, open and closed with up to nine answers, and
// pictures on every tenth question when asked.
QStringList bankLines(bool pictures)
{
    QStringList lines{QStringLiteral("$Examoid"), QStringLiteral("Velká banka"), QStringLiteral("1.9.2018"),
                      QStringLiteral("Jan Novák"), QStringLiteral("----------")};
    for (int i = 1; i <= 999; ++i) {
        const bool safety = i % 7 == 0;
        const bool open = i % 3 == 0;
        lines << (safety ? QStringLiteral("!") : QString()) +
                     QStringLiteral("Otázka číslo %1: jak se jmenuje jev popsaný v učebnici fyziki na straně %2, "
                                    "kapitola o elektřině a magnetismu, a proč k němu dochází?")
                         .arg(i)
                         .arg(i % 300);
        if (pictures && i % 10 == 0)
            lines << QStringLiteral("@obr/obrazek%1.jpg").arg(i % 5);
        if (open) {
            lines << QStringLiteral(":klíčová odpověď k otázce %1").arg(i);
        } else {
            const int answers = 2 + i % 8;
            for (int k = 0; k < answers; ++k)
                lines << (k == 1 ? QStringLiteral("*") : QString()) + QChar(u'a' + k) +
                             QStringLiteral(") odpověď %1 k otázce %2").arg(k + 1).arg(i);
        }
        lines << QStringLiteral("----------");
    }
    return lines;
}

double elapsedMs(QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void assemblyAndPdfs(TForm1 &form, FakePlatform &platform, const char *label)
{
    form.TrackBar2->setValue(10);
    form.TrackBar3->setValue(14);
    form.TrackBar5->setValue(3);
    form.TrackBar4->setValue(3);
    form.TrackBar6->setValue(50);
    form.CheckBox2->setChecked(true);
    QElapsedTimer timer;
    timer.start();
    form.Button3Click();
    std::printf("%-34s %8.1f ms  (%lld question-sheet lines, %lld answer-sheet lines)\n",
                (QStringLiteral("Sestava 50 x 30 ") + QLatin1String(label)).toUtf8().constData(), elapsedMs(timer),
                (long long)form.Memo13->Count(), (long long)form.Memo14->Count());

    form.CheckBox33->setChecked(true);
    form.CheckBox34->setChecked(false);
    timer.restart();
    form.Button18Click();
    const double ms = elapsedMs(timer);
    const QStringList pdfs = QDir(platform.executableDir).entryList({QStringLiteral("PDFTest_*.pdf")}, QDir::Files, QDir::Time);
    std::printf("%-34s %8.1f ms", (QStringLiteral("Both PDF files ") + QLatin1String(label)).toUtf8().constData(), ms);
    for (const QString &pdf : pdfs)
        std::printf("  %s %.1f MB", pdf.endsWith(QStringLiteral("Otázky.pdf")) ? "questions" : "answers",
                    QFileInfo(QDir(platform.executableDir).filePath(pdf)).size() / 1048576.0);
    std::printf("\n");
    for (const QString &pdf : pdfs)
        QFile::remove(QDir(platform.executableDir).filePath(pdf));
    if (!platform.messages.isEmpty())
        std::printf("  messages: %s\n", platform.messages.join(QStringLiteral(" | ")).toUtf8().constData());
    platform.messages.clear();
}

// Two more assemblies that separate the costs of a run: the same 50 x 30 without answer
// shuffling, and the draw's worst case, every closed safety-relevant question of the bank in
// each of 50 variants (the draw takes questions by rejection).
void assemblyCosts(TForm1 &form)
{
    struct Run {
        const char *label;
        int open, closed, openSafety, closedSafety; // -1: all questions of the category
        bool shuffle;
    } runs[] = {
        {"Sestava 50 x 30, no shuffling", 10, 14, 3, 3, false},
        {"Sestava 50 x all closed safety", 0, 0, 0, -1, true},
    };
    for (const Run &r : runs) {
        const auto set = [](QSlider *bar, int value) { bar->setValue(value < 0 ? bar->maximum() : value); };
        set(form.TrackBar2, r.open);
        set(form.TrackBar3, r.closed);
        set(form.TrackBar5, r.openSafety);
        set(form.TrackBar4, r.closedSafety);
        form.TrackBar6->setValue(50);
        form.CheckBox2->setChecked(r.shuffle);
        QElapsedTimer timer;
        timer.start();
        form.Button3Click();
        std::printf("%-34s %8.1f ms  (%s questions per variant, %lld question-sheet lines)\n", r.label, elapsedMs(timer),
                    form.StaticText1->text().toUtf8().constData(), (long long)form.Memo13->Count());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    for (int k = 0; k < 5; ++k)
        testfiles::writeJpeg(dir.filePath(QStringLiteral("obr/obrazek%1.jpg").arg(k)), 300, 200);

    FakePlatform platform;
    platform.executableDir = dir.path();
    TForm1 form(platform);

    for (bool pictures : {false, true}) {
        const char *label = pictures ? "(with pictures)" : "(no pictures)";
        const QString bank = testfiles::writeCp1250Lines(dir.filePath(pictures ? QStringLiteral("obrazky.txt")
                                                                               : QStringLiteral("banka.txt")),
                                                         bankLines(pictures));
        QElapsedTimer timer;
        platform.setNextFileName(bank);
        timer.start();
        form.Button4Click();
        std::printf("%-34s %8.1f ms  (%d questions)\n",
                    (QStringLiteral("Load, walk, validate ") + QLatin1String(label)).toUtf8().constData(),
                    elapsedMs(timer), form.NrMax);

        if (!pictures) {
            platform.setNextAnswer(true); // reload the saved bank
            timer.restart();
            form.Button9Click();
            std::printf("%-34s %8.1f ms  (reload included, %d questions)\n", "Save 999 questions", elapsedMs(timer),
                        form.NrMax);
        }
        assemblyAndPdfs(form, platform, label);
        if (!pictures)
            assemblyCosts(form);
    }
    return 0;
}
