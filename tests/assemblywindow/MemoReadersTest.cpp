// Whatever reads or sets a memo the standard Qt way, a screen reader, an automation tool or a
// QPlainTextEdit pointer, meets the text the program keeps and saves: for a memo of the
// question editor and for a preview memo. Reading works on tabs that are not the current one;
// a screen reader or automation tool sets only the text of a memo it could type into: one that
// is showing and not read-only.
#include "AssemblyWindow.h"

#include "TestFiles.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QDir>
#include <QFile>

#include <functional>

namespace {

// A text as Qt's readers spell line breaks: paragraph and line separators are line feeds.
QString withLineFeeds(QString text)
{
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
}

// The ways to read a memo's text from outside the program's own code.
struct Reader {
    const char *name;
    std::function<QString(QPlainTextEdit *)> read;
};

const Reader kReaders[] = {
    {"the plainText property", [](QPlainTextEdit *m) { return m->property("plainText").toString(); }},
    {"toPlainText() of the base class", [](QPlainTextEdit *m) { return m->toPlainText(); }},
    {"the document", [](QPlainTextEdit *m) { return m->document()->toPlainText(); }},
    {"the accessible text",
     [](QPlainTextEdit *m) {
         QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m);
         if (!iface || !iface->textInterface())
             return QStringLiteral("(no accessible text)");
         QAccessibleTextInterface *text = iface->textInterface();
         return withLineFeeds(text->text(0, text->characterCount()));
     }},
};

// The ways to set it.
struct Setter {
    const char *name;
    std::function<void(QPlainTextEdit *, const QString &)> set;
};

void setAccessibly(QPlainTextEdit *m, const QString &t)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m);
    ASSERT_TRUE(iface && iface->textInterface() && iface->editableTextInterface());
    iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), t);
}

// The ways the program's own code can take.
const Setter kCodeSetters[] = {
    {"setPlainText() of the base class", [](QPlainTextEdit *m, const QString &t) { m->setPlainText(t); }},
    {"the plainText property", [](QPlainTextEdit *m, const QString &t) { m->setProperty("plainText", t); }},
    {"the document", [](QPlainTextEdit *m, const QString &t) { m->document()->setPlainText(t); }},
};

// Those, and an accessibility client's.
const Setter kSetters[] = {
    kCodeSetters[0], kCodeSetters[1], kCodeSetters[2], {"the accessible editable text", setAccessibly},
};

class MemoReaders : public AssemblyWindowTest {
protected:
    void SetUp() override
    {
        AssemblyWindowTest::SetUp();
        form->show();
        pressTest(writeCategoryBank(QStringLiteral("banka.txt"), 3, 3, 1, 1));
        form->PageControl1->setCurrentWidget(form->TabSheet1);
    }
};

TEST_F(MemoReaders, EveryReaderGetsTheTextAfterALoadAndAfterSestava)
{
    ASSERT_FALSE(form->Memo1->isVisible());
    for (const Reader &r : kReaders)
        EXPECT_EQ(r.read(form->Memo1), QStringLiteral("Otevřená otázka 1?")) << "Memo1, " << r.name;

    form->TrackBar6->setValue(2);
    pressSestava();
    ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(form->Memo13->isVisible());
    ASSERT_FALSE(form->Memo14->isVisible());
    // Two variants of a few questions, more lines than one paragraph of the document holds.
    ASSERT_GT(form->Memo13->Count(), 100);
    for (TLineMemo *memo : {form->Memo13, form->Memo14}) {
        const QString lines = memo->Lines().join(QLatin1Char('\n'));
        for (const Reader &r : kReaders)
            EXPECT_EQ(r.read(memo), lines) << memo->objectName().toStdString() << ", " << r.name;
    }
}

TEST_F(MemoReaders, TextSetFromOutsideIsTheTextTheProgramSaves)
{
    // The editor in front, where a user types into its memos; the editor's warning on its first
    // show after "Test" is no part of this.
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    platform.messages.clear();
    for (const Setter &s : kSetters) {
        SCOPED_TRACE(s.name);
        // The body shows once the bank's header is there (a reload hides it until then).
        form->Timer1Timer();
        ASSERT_TRUE(form->Memo1->isVisible());
        const QString text = QStringLiteral("Nastaveno zvenku: ") + QString::fromUtf8(s.name) + QLatin1Char('?');
        s.set(form->Memo1, text);
        // The editor moves to the next question and back: the text stays with its question.
        form->Button7Click();
        form->Button6Click();
        EXPECT_EQ(form->Memo1->text(), text);

        platform.setNextAnswer(true);
        form->Button9Click();
        ASSERT_TRUE(platform.messages.isEmpty()) << platform.messages.join(QLatin1Char('|')).toStdString();
        QFile saved(QDir(folder()).filePath(form->StatusBar1->panelText(2)));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << saved.fileName().toStdString();
        EXPECT_TRUE(saved.readAll().contains(QStringLiteral("\r\n%1\r\n").arg(text).toLatin1()));
        // The reloaded bank shows it.
        EXPECT_EQ(form->Memo1->text(), text);
        QFile::remove(saved.fileName());
    }
}

TEST_F(MemoReaders, TextSetFromOutsideIntoAPreviewBecomesItsLines)
{
    form->TrackBar6->setValue(2);
    pressSestava();
    for (const Setter &s : kCodeSetters) {
        SCOPED_TRACE(s.name);
        s.set(form->Memo13, QStringLiteral("první\n\ntřetí"));
        EXPECT_EQ(form->Memo13->Lines(), QStringList({QStringLiteral("první"), QString(), QStringLiteral("třetí")}));
        for (const Reader &r : kReaders)
            EXPECT_EQ(r.read(form->Memo13), QStringLiteral("první\n\ntřetí")) << r.name;
    }
}

} // namespace
