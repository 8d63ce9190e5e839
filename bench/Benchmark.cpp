// Times the main operations through the real window on a bank of 999 questions:
// reading and parsing its file, loading it (reading, the editor walk and validation), saving
// it, an assembly of 50 variants of 30 questions with shuffled answers and both previews, and
// both PDF files of that assembly, without and with pictures; what an assembly costs without
// shuffling and when the draw has to find every question of a category; and the largest run,
// 50 variants of all 999 questions with both PDF files; and a load of 300 questions whose
// picture paths name files in a folder of 10,000, exactly and in another letter case. Each row
// also gives the peak memory of the process while it ran.
//
// The largest preview, 50 variants of all 999 questions of a bank with a picture on every
// question and every closed answer, runs in child processes of its own, each with a time
// limit, since a view that cannot lay out such a text may never come back: "Sestava" up to
// the first paint of the question preview, a jump to its last line with that paint, and the
// peak memory of a process that did nothing but that run.
#include "shell/Main.h"

#include "bank/BankReader.h"
#include "platform/TextFile.h"

#include "FakePlatform.h"
#include "TestFiles.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QProcess>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Where a bank has pictures.
enum class Pictures {
    None,
    EveryTenthQuestion,
    // Every question and every answer of a closed question.
    Everywhere,
};

// 999 questions: a mix of the four categories, open and closed with up to nine answers, and
// pictures where asked, each one of the five files obr/obrazek0.jpg to obrazek4.jpg.
QStringList bankLines(Pictures pictures)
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
        if ((pictures == Pictures::EveryTenthQuestion && i % 10 == 0) || pictures == Pictures::Everywhere)
            lines << QStringLiteral("@obr/obrazek%1.jpg").arg(i % 5);
        if (open) {
            lines << QStringLiteral(":klíčová odpověď k otázce %1").arg(i);
        } else {
            const int answers = 2 + i % 8;
            for (int k = 0; k < answers; ++k) {
                lines << (k == 1 ? QStringLiteral("*") : QString()) + QChar(u'a' + k) +
                             QStringLiteral(") odpověď %1 k otázce %2").arg(k + 1).arg(i);
                if (pictures == Pictures::Everywhere)
                    lines << QStringLiteral("@obr/obrazek%1.jpg").arg((i + k + 1) % 5);
            }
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

// Sets the counts per category (-1: every question of the category), 50 variants, and
// whether answers are shuffled.
void setRun(TForm1 &form, int open, int closed, int openSafety, int closedSafety, bool shuffle)
{
    const auto set = [](QSlider *bar, int value) { bar->setValue(value < 0 ? bar->maximum() : value); };
    set(form.TrackBar2, open);
    set(form.TrackBar3, closed);
    set(form.TrackBar5, openSafety);
    set(form.TrackBar4, closedSafety);
    form.TrackBar6->setValue(50);
    form.CheckBox2->setChecked(shuffle);
}

// "Sestava" with the given counts per category (-1: every question of the category) and 50
// variants.
void sestava(TForm1 &form, const QString &label, int open, int closed, int openSafety, int closedSafety, bool shuffle,
             int repeats)
{
    setRun(form, open, closed, openSafety, closedSafety, shuffle);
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

// The five pictures the banks name, 300 x 200 each.
void writePictures(const QDir &dir)
{
    for (int k = 0; k < 5; ++k)
        testfiles::writeJpeg(dir.filePath(QStringLiteral("obr/obrazek%1.jpg").arg(k)), 300, 200);
}

// The largest preview: 50 variants of all 999 questions of a bank with a picture on every
// question and every closed answer. Its rows run in a child process each time, which runs
// nothing else, so that its peak memory is that run's, and which is ended when a row does not
// come within its time limit.
const QString kLargestPreviewChild = QStringLiteral("--largest-preview-child");
const QString kFirstPaint = QStringLiteral("Sestava 50 x all 999, to first paint");
const QString kLastLine = QStringLiteral("Jump to the last line, with its paint");
const QString kPeakMemory = QStringLiteral("Peak memory of that run");
// How long the parent waits for each row of a child, in seconds.
constexpr int kFirstPaintLimit = 600;
constexpr int kLastLineLimit = 30;
// How often the child runs; the rows report the fastest run and the lowest peak.
constexpr int kLargestRepeats = 3;

// The peak resident memory of the whole process since it started, in MB.
double processPeakMemoryMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kB on Linux
}

// A row of the child, for its parent to read: label, time, the process's peak memory so far
// and notes, parted by tabs.
void childRow(const QString &label, double ms, const QString &notes)
{
    std::printf("row\t%s\t%.1f\t%.1f\t%s\n", label.toUtf8().constData(), ms, processPeakMemoryMb(),
                notes.toUtf8().constData());
    std::fflush(stdout);
}

// Lets the event loop run for a while, as it runs between two inputs of the user.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The child, in a folder its parent made (and removes, also after ending the child): loads
// the bank, runs "Sestava" and paints the question preview, which the run shows, then jumps
// to the preview's last line and paints it. The preview is used through the scroll area's
// interface only, whatever view stands behind it.
int largestPreviewChild(const QDir &dir)
{
    QDir::setCurrent(dir.path());
    writePictures(dir);
    FakePlatform platform;
    platform.executableDir = dir.path();
    TForm1 form(platform);
    form.show();
    const QString bank = testfiles::writeCp1250Lines(dir.filePath(QStringLiteral("vsude.txt")),
                                                     bankLines(Pictures::Everywhere));
    platform.setNextFileName(bank);
    form.Button4Click();
    QApplication::processEvents();
    if (form.NrMax != 999 || !platform.messages.isEmpty()) {
        std::printf("the bank did not load: %d questions; %s\n", form.NrMax,
                    platform.messages.join(QStringLiteral(" | ")).toUtf8().constData());
        return 1;
    }
    setRun(form, -1, -1, -1, -1, true);

    QAbstractScrollArea *preview = form.RichViewEdit1;
    QElapsedTimer timer;
    timer.start();
    form.Button3Click();
    const bool shown = form.PageControl1->currentWidget() == form.TabSheet2 && preview->isVisible();
    preview->viewport()->repaint();
    childRow(kFirstPaint, elapsedMs(timer),
             QStringLiteral("%1 question-sheet lines, %2 answer-sheet lines, preview %3%4")
                 .arg(form.Memo13->Count())
                 .arg(form.Memo14->Count())
                 .arg(shown ? QStringLiteral("shown") : QStringLiteral("NOT shown"))
                 .arg(platform.messages.isEmpty() ? QString()
                                                  : QStringLiteral(", messages: ") +
                                                        platform.messages.join(QStringLiteral(" | "))));

    // Ctrl+End, and the scroll bar to its end for a view that does not take the key. A view
    // that lays its text out in the background widens the scroll range as it goes: the jump is
    // done once the range stays as it is while the event loop runs for a second.
    QScrollBar *bar = preview->verticalScrollBar();
    timer.restart();
    double ms = 0;
    for (;;) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(preview, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(preview, &release);
        bar->setValue(bar->maximum());
        preview->viewport()->repaint();
        ms = elapsedMs(timer);
        const int range = bar->maximum();
        runEventLoop(1000);
        if (bar->maximum() == range && bar->value() == range)
            break;
    }
    // Whether the text's last character stands in the viewport, as the view's accessible text
    // tells where characters stand; a view that has not laid its text out to the end has to do
    // so to tell.
    QString lastInView = QStringLiteral("not told");
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(preview);
    if (QAccessibleTextInterface *text = accessible ? accessible->textInterface() : nullptr) {
        const int count = text->characterCount();
        const QRect where = count > 0 ? text->characterRect(count - 1) : QRect();
        const QRect viewport(preview->viewport()->mapToGlobal(QPoint(0, 0)), preview->viewport()->size());
        if (!where.isEmpty())
            lastInView = viewport.intersects(where) ? QStringLiteral("yes") : QStringLiteral("NO");
    }
    childRow(kLastLine, ms,
             QStringLiteral("scroll bar at %1 of %2, last character in view: %3")
                 .arg(bar->value())
                 .arg(bar->maximum())
                 .arg(lastInView));
    return 0;
}

struct ChildRow {
    double ms = 0;
    double mb = 0;
    QString notes;
};

// Runs the child once and gives the rows it reported in time, by label; a row that did not
// come within its limit is missing, the child is ended then, and `failures` says why by label.
QHash<QString, ChildRow> runLargestPreviewChild(QHash<QString, QString> *failures)
{
    const QTemporaryDir dir;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kLargestPreviewChild, dir.path()});
    QHash<QString, ChildRow> rows;
    for (const auto &[label, limit] : {std::pair{kFirstPaint, kFirstPaintLimit}, std::pair{kLastLine, kLastLineLimit}}) {
        QDeadlineTimer deadline(limit * 1000);
        while (!rows.contains(label)) {
            while (!child.canReadLine() && child.state() != QProcess::NotRunning && !deadline.hasExpired())
                child.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
            if (!child.canReadLine()) {
                (*failures)[label] = child.state() == QProcess::NotRunning
                               ? QStringLiteral("the child process ended without it (exit code %1)").arg(child.exitCode())
                               : QStringLiteral("did not finish in %1 s").arg(limit);
                break;
            }
            const QStringList fields = QString::fromUtf8(child.readLine()).chopped(1).split(QLatin1Char('\t'));
            if (fields.size() == 5 && fields[0] == QLatin1String("row"))
                rows.insert(fields[1], {fields[2].toDouble(), fields[3].toDouble(), fields[4]});
            else
                std::printf("  child: %s\n", fields.join(QLatin1Char(' ')).toUtf8().constData());
        }
        if (!rows.contains(label))
            break;
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    }
    return rows;
}

// The rows of the largest preview, each from the best of several runs of the child.
void largestPreview()
{
    std::optional<ChildRow> firstPaint, lastLine;
    QHash<QString, QString> failures;
    QStringList peaks;
    double lowestPeak = 0;
    for (int k = 0; k < kLargestRepeats; ++k) {
        const QHash<QString, ChildRow> rows = runLargestPreviewChild(&failures);
        double peak = 0;
        for (const auto &[label, best] : {std::pair{kFirstPaint, &firstPaint}, std::pair{kLastLine, &lastLine}}) {
            const auto it = rows.constFind(label);
            if (it == rows.constEnd())
                continue;
            if (!*best || it->ms < (*best)->ms)
                *best = *it;
            peak = std::max(peak, it->mb);
        }
        if (peak > 0) {
            peaks << QString::number(peak, 'f', 0);
            lowestPeak = peaks.size() == 1 ? peak : std::min(lowestPeak, peak);
        }
    }
    const auto print = [&failures](const QString &label, const std::optional<ChildRow> &result) {
        if (result)
            std::printf("%-40s %9.1f ms %7.0f MB  %s\n", label.toUtf8().constData(), result->ms, result->mb,
                        result->notes.toUtf8().constData());
        else
            std::printf("%-40s %s\n", label.toUtf8().constData(),
                        failures.value(label, QStringLiteral("not reached")).toUtf8().constData());
        std::fflush(stdout);
    };
    print(kFirstPaint, firstPaint);
    print(kLastLine, lastLine);
    std::printf("%-40s %12s %7.0f MB  %s\n", kPeakMemory.toUtf8().constData(), "", lowestPeak,
                (QStringLiteral("a process that runs only it, up to %1; each run: %2 MB")
                     .arg(lastLine ? QStringLiteral("the jump") : QStringLiteral("the first paint"))
                     .arg(peaks.join(QStringLiteral(", "))))
                    .toUtf8()
                    .constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (const qsizetype child = arguments.indexOf(kLargestPreviewChild); child >= 0 && child + 1 < arguments.size())
        return largestPreviewChild(QDir(arguments[child + 1]));
    // "--quick" leaves out the largest runs (50 variants of all 999 questions: both PDF files,
    // and the largest preview); "--largest-preview" runs only the rows of the largest preview.
    const bool largest = !arguments.contains(QStringLiteral("--quick"));
    if (arguments.contains(QStringLiteral("--largest-preview"))) {
        largestPreview();
        return 0;
    }
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    writePictures(QDir(dir.path()));

    FakePlatform platform;
    platform.executableDir = dir.path();
    TForm1 form(platform);
    std::printf("%-40s %12s %10s   (best of %d runs; the largest run once)\n", "Run", "time", "peak", kRepeats);

    for (bool pictures : {false, true}) {
        const QString label = pictures ? QStringLiteral("(with pictures)") : QStringLiteral("(no pictures)");
        const QString bank = testfiles::writeCp1250Lines(dir.filePath(pictures ? QStringLiteral("obrazky.txt")
                                                                               : QStringLiteral("banka.txt")),
                                                         bankLines(pictures ? Pictures::EveryTenthQuestion
                                                                            : Pictures::None));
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
    if (largest)
        largestPreview();
    return 0;
}
