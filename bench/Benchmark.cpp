// Times the main operations through the real window on a bank of 999 questions:
// reading and parsing its file, loading it (reading, the editor walk and validation), saving
// it, an assembly of 50 variants of 30 questions with shuffled answers and both previews, and
// both PDF files of that assembly, without and with pictures; what an assembly costs without
// shuffling and when the draw has to find every question of a category; and the largest run,
// 50 variants of all 999 questions with both PDF files; and a load of 300 questions whose
// picture paths name files in a folder of 10,000, exactly and in another letter case. Each row
// also gives the peak memory of the process while it ran.
#include "shell/Main.h"

#include "bank/BankReader.h"
#include "platform/TextFile.h"

#include "FakePlatform.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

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

// The process's peak resident memory starts again from what it holds now (Linux: writing 5
// to clear_refs resets the high-water mark).
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident memory since the last reset, in MB.
double peakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

// How often each row runs; it reports the fastest run, since a busy or throttled machine
// only ever adds time. The largest run goes once.
constexpr int kRepeats = 10;

// Runs the operation `repeats` times and gives the fastest time in ms; the peak memory then
// covers all runs.
template <typename Operation>
double bestOf(int repeats, Operation operation)
{
    resetPeakMemory();
    double best = 0;
    for (int k = 0; k < repeats; ++k) {
        QElapsedTimer timer;
        timer.start();
        operation();
        const double ms = elapsedMs(timer);
        best = k == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// One row of the table: label, time, peak memory, and what was made.
void row(const QString &label, double ms, const QString &notes)
{
    std::printf("%-40s %9.1f ms %7.0f MB  %s\n", label.toUtf8().constData(), ms, peakMemoryMb(),
                notes.toUtf8().constData());
    std::fflush(stdout);
}

// Both PDF files of the current assembly ("PDF otázky" with "a současně"); the files are
// removed afterwards.
void bothPdfs(TForm1 &form, FakePlatform &platform, const QString &label, int repeats)
{
    form.CheckBox33->setChecked(true);
    form.CheckBox34->setChecked(false);
    const QDir folder(platform.executableDir);
    QString notes;
    const double ms = bestOf(repeats, [&] {
        form.Button18Click();
        notes.clear();
        for (const QString &pdf : folder.entryList({QStringLiteral("PDFTest_*.pdf")}, QDir::Files, QDir::Name)) {
            notes += QStringLiteral("%1 %2 MB  ")
                         .arg(pdf.endsWith(QStringLiteral("Otázky.pdf")) ? QStringLiteral("questions")
                                                                         : QStringLiteral("answers"))
                         .arg(QFileInfo(folder.filePath(pdf)).size() / 1048576.0, 0, 'f', 1);
            QFile::remove(folder.filePath(pdf));
        }
    });
    row(QStringLiteral("Both PDF files ") + label, ms, notes);
    if (!platform.messages.isEmpty())
        std::printf("  messages: %s\n", platform.messages.join(QStringLiteral(" | ")).toUtf8().constData());
    platform.messages.clear();
}

// "Sestava" with the given counts per category (-1: every question of the category) and 50
// variants.
void sestava(TForm1 &form, const QString &label, int open, int closed, int openSafety, int closedSafety, bool shuffle,
             int repeats)
{
    const auto set = [](QSlider *bar, int value) { bar->setValue(value < 0 ? bar->maximum() : value); };
    set(form.TrackBar2, open);
    set(form.TrackBar3, closed);
    set(form.TrackBar5, openSafety);
    set(form.TrackBar4, closedSafety);
    form.TrackBar6->setValue(50);
    form.CheckBox2->setChecked(shuffle);
    const double ms = bestOf(repeats, [&] { form.Button3Click(); });
    row(label, ms,
        QStringLiteral("%1 questions per variant, %2 question-sheet lines, %3 answer-sheet lines")
            .arg(form.StaticText1->text())
            .arg(form.Memo13->Count())
            .arg(form.Memo14->Count()));
}

// Reading the bank file and parsing it into records, as a load does before its editor walk.
// What a run made is freed after its time is taken: a load keeps it.
void readAndParse(TForm1 &form, const QString &bank)
{
    resetPeakMemory();
    double best = 0;
    int questions = 0;
    for (int k = 0; k < kRepeats * 4; ++k) {
        QElapsedTimer timer;
        timer.start();
        QStringList lines;
        textfile::readLines(bank, &lines);
        const TNacteniBanky result = fcNactiBanku(lines, form.poleUZVariant);
        const double ms = elapsedMs(timer);
        best = k == 0 ? ms : std::min(best, ms);
        questions = result.pocetOtazek;
    }
    row(QStringLiteral("Read and parse"), best,
        QStringLiteral("%1 questions, %2 KB").arg(questions).arg(QFileInfo(bank).size() / 1024));
}

// Loads of a bank of 300 questions whose pictures lie in a folder of 10,000 files: the paths
// written exactly as the files are named, and in another letter case, as banks made on
// Windows may have them (".\OBR\P3.JPG" for "obr/p3.jpg"), which the walk has to look up in
// the folder listings. The bank lies beside the folder.
void picturesInALargeFolder(TForm1 &form, FakePlatform &platform, const QDir &dir)
{
    const QString folder = dir.filePath(QStringLiteral("velka/obr"));
    QDir().mkpath(folder);
    // 300 pictures, one for each question, among 9,700 other files.
    for (int k = 0; k < 9700; ++k) {
        QFile file(folder + QStringLiteral("/soubor%1.txt").arg(k, 5, 10, QLatin1Char('0')));
        file.open(QIODevice::WriteOnly);
    }
    for (int k = 1; k <= 300; ++k)
        testfiles::writeJpeg(folder + QStringLiteral("/p%1.jpg").arg(k), 32, 24);
    for (const bool exact : {true, false}) {
        QStringList lines{QStringLiteral("$Examoid"), QStringLiteral("Obrázky"), QStringLiteral("1.9.2018"),
                          QStringLiteral("Jan Novák"), QStringLiteral("----------")};
        for (int i = 1; i <= 300; ++i)
            lines << QStringLiteral("Otázka %1?").arg(i)
                  << (exact ? QStringLiteral("@.\\obr\\p%1.jpg") : QStringLiteral("@.\\OBR\\P%1.JPG")).arg(i)
                  << QStringLiteral(":odpověď") << QStringLiteral("----------");
        const QString bank = testfiles::writeCp1250Lines(
            dir.filePath(exact ? QStringLiteral("velka/presne.txt") : QStringLiteral("velka/jinak.txt")), lines);
        const double ms = bestOf(kRepeats, [&] {
            platform.setNextFileName(bank);
            form.Button4Click();
        });
        row(exact ? QStringLiteral("Load, 300 exact picture paths in a folder of 10,000 files")
                  : QStringLiteral("Load, 300 wrong-case picture paths in a folder of 10,000 files"),
            ms, QStringLiteral("%1 questions, %2 messages").arg(form.NrMax).arg(platform.messages.size()));
        platform.messages.clear();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "--quick" leaves out the largest run (50 variants of all 999 questions, both PDF files).
    const bool largest = !app.arguments().contains(QStringLiteral("--quick"));
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    for (int k = 0; k < 5; ++k)
        testfiles::writeJpeg(dir.filePath(QStringLiteral("obr/obrazek%1.jpg").arg(k)), 300, 200);

    FakePlatform platform;
    platform.executableDir = dir.path();
    TForm1 form(platform);
    std::printf("%-40s %12s %10s   (best of %d runs; the largest run once)\n", "Run", "time", "peak", kRepeats);

    for (bool pictures : {false, true}) {
        const QString label = pictures ? QStringLiteral("(with pictures)") : QStringLiteral("(no pictures)");
        const QString bank = testfiles::writeCp1250Lines(dir.filePath(pictures ? QStringLiteral("obrazky.txt")
                                                                               : QStringLiteral("banka.txt")),
                                                         bankLines(pictures));
        if (!pictures)
            readAndParse(form, bank);

        const double load = bestOf(kRepeats, [&] {
            platform.setNextFileName(bank);
            form.Button4Click();
        });
        row(QStringLiteral("Load, walk, validate ") + label, load, QStringLiteral("%1 questions").arg(form.NrMax));

        if (!pictures) {
            // Each save writes a new file and loads it again.
            const double save = bestOf(kRepeats, [&] {
                platform.setNextAnswer(true);
                form.Button9Click();
            });
            row(QStringLiteral("Save 999 questions"), save, QStringLiteral("reload included, %1 questions").arg(form.NrMax));
        }
        sestava(form, QStringLiteral("Sestava 50 x 30 ") + label, 10, 14, 3, 3, true, kRepeats);
        bothPdfs(form, platform, label, kRepeats);
        if (!pictures) {
            sestava(form, QStringLiteral("Sestava 50 x 30, no shuffling"), 10, 14, 3, 3, false, kRepeats);
            sestava(form, QStringLiteral("Sestava 50 x all closed safety"), 0, 0, 0, -1, true, kRepeats);
        }
        if (largest && pictures) {
            sestava(form, QStringLiteral("Sestava 50 x all 999 ") + label, -1, -1, -1, -1, true, 1);
            bothPdfs(form, platform, QStringLiteral("of 50 x all 999 ") + label, 1);
        }
    }
    picturesInALargeFolder(form, platform, QDir(dir.path()));
    return 0;
}
