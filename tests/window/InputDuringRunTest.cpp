// A long run lets the window repaint, but what the user clicks or types meanwhile is not acted
// on: not during the run, and not afterwards either, whether it was posted to the window or
// arrived as the window system delivers it.
#include "TestFiles.h"
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QtTest/QTest>
#include <qpa/qwindowsysteminterface.h>

#include <functional>

namespace {

using InputDuringRun = WindowTest;

// Records whether it was reached while a run was in progress: proof that the run processed
// the events waiting beside the user's input.
class Witness : public QObject {
public:
    explicit Witness(TForm1 &form) : m_form(form) {}
    bool reachedDuringRun = false;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        reachedDuringRun = m_form.probihaOperace();
        return true;
    }

private:
    TForm1 &m_form;
};

void postClick(QWidget *target, const QPoint &at)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(target, new QMouseEvent(type, at, target->mapToGlobal(at), Qt::LeftButton,
                                                            type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                             : Qt::NoButton,
                                                            Qt::NoModifier));
}

void postClick(QWidget *target)
{
    postClick(target, target->rect().center());
}

void postTyping(QWidget *target, const QString &text)
{
    for (const QChar c : text)
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(target, new QKeyEvent(type, c.unicode(), Qt::NoModifier, QString(c)));
}

const QString kSep = QStringLiteral("----------");

QStringList questionTexts(TForm1 &form)
{
    QStringList texts;
    for (int i = 1; i <= form.NrMax; ++i)
        texts << form.Otazka[i].Otazka;
    return texts;
}

TEST_F(InputDuringRun, ClicksAndKeysSentDuringARunAreNotActedOn)
{
    const QStringList questions = {QStringLiteral("První otázka?"), QStringLiteral("Druhá otázka?"),
                                   QStringLiteral("Třetí otázka?"), QStringLiteral("Čtvrtá otázka?"),
                                   QStringLiteral("Pátá otázka?")};
    QStringList body;
    for (const QString &q : questions)
        body << q << QStringLiteral(":odpověď") << kSep;
    const QString bankPath = writeBank(QStringLiteral("banka.txt"), bank(body));
    bool armed = false; // the run of the case is the next one to start

    // The load's walk: the editor tab in front, its "Načíst test" and "Založit test" enabled.
    // A second load would show a second file dialog.
    const auto load = [&] {
        form->PageControl1->setCurrentWidget(form->TabSheet5);
        platform.setNextFileName(bankPath);
        armed = true;
        form->Button4Click();
    };
    const auto loadedAsWritten = [&] {
        return platform.dialogFilters.size() == 1 && form->NrMax == 5 && questionTexts(*form) == questions &&
               form->Memo1->text() == questions[0] && form->Edit1->text() == QStringLiteral("Fyzika 1");
    };
    // A PDF run from the preview tab, whose tab bar still takes clicks.
    const auto pdf = [&] {
        platform.setNextFileName(bankPath);
        form->Button1Click();
        form->Button3Click();
        ASSERT_EQ(form->PageControl1->currentWidget(), form->TabSheet2);
        form->CheckBox34->setChecked(false);
        platform.messages.clear();
        armed = true;
        form->Button18Click();
    };
    QTabBar *tabs = form->PageControl1->tabBar();
    const auto editorTab = [&] { return tabs->tabRect(form->PageControl1->indexOf(form->TabSheet5)).center(); };

    struct Case {
        const char *name;
        std::function<void()> run;
        std::function<void()> input; // sent once the run is under way
        std::function<bool()> untouched;
    } cases[] = {
        {"a click on \"Načíst test\" during the load", load, [&] { postClick(form->Button4); }, loadedAsWritten},
        {"a click on \"Založit test\" during the load", load, [&] { postClick(form->Button5); }, loadedAsWritten},
        {"typing into the question during the load", load, [&] { postTyping(form->Memo1, QStringLiteral("xy")); },
         loadedAsWritten},
        {"a click on the editor's tab during a PDF run", pdf, [&] { postClick(tabs, editorTab()); },
         [&] {
             return form->PageControl1->currentWidget() == form->TabSheet2 && platform.messages.isEmpty() &&
                    platform.openedDocuments.isEmpty();
         }},
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform.dialogFilters.clear();
        platform.messages.clear();
        armed = false;
        // Every step of the run may repaint: the pump's clock moves a whole interval at each look.
        qint64 clock = 0;
        bool sent = false;
        Witness witness(*form);
        form->pumpa().setClock([&] {
            if (armed && !sent && form->probihaOperace()) {
                sent = true;
                c.input();
                QCoreApplication::postEvent(&witness, new QEvent(QEvent::User));
            }
            return clock += EventPump::kInterval;
        });
        c.run();
        EXPECT_TRUE(sent);
        EXPECT_TRUE(witness.reachedDuringRun);
        EXPECT_TRUE(c.untouched());
        // Nor is the input acted on once the run is over.
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.untouched());
        form->pumpa().setClock({});
    }
}

// A click as the window system delivers it: queued in the window system's own queue, not
// posted, and taken out only when the application processes events.
void windowSystemClick(QWidget *button)
{
    QWindow *window = button->window()->windowHandle();
    const QPointF at = button->mapTo(button->window(), button->rect().center());
    const QPointF global = button->mapToGlobal(button->rect().center());
    using Async = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleMouseEvent<Async>(window, at, global, Qt::LeftButton, Qt::LeftButton,
                                                    QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Async>(window, at, global, Qt::NoButton, Qt::LeftButton,
                                                    QEvent::MouseButtonRelease);
}

TEST_F(InputDuringRun, WindowSystemInputIsDroppedWhetherOrNotTheRunReachedThePump)
{
    const QStringList questions = {QStringLiteral("První otázka?"), QStringLiteral("Druhá otázka?"),
                                   QStringLiteral("Třetí otázka?")};
    QStringList body;
    for (const QString &q : questions)
        body << q << QStringLiteral(":odpověď") << kSep;
    const QString bankPath = writeBank(QStringLiteral("banka.txt"), bank(body));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->PageControl1->setCurrentWidget(form->TabSheet5);

    // A click on "Založit test" while the load walks the editor would empty the bank once the
    // button is enabled again. The run either lets events through at every step, or never
    // (a slow disk: the pump's interval never passes).
    for (const bool pumps : {true, false}) {
        SCOPED_TRACE(pumps ? "the run reaches the pump" : "the run never reaches the pump");
        bool sent = false;
        qint64 clock = 0;
        form->pumpa().setClock([&] {
            if (!sent && form->probihaOperace()) {
                sent = true;
                windowSystemClick(form->Button5);
            }
            return pumps ? clock += EventPump::kInterval : clock;
        });
        platform.setNextFileName(bankPath);
        form->Button4Click();
        form->pumpa().setClock({});
        EXPECT_TRUE(sent);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->NrMax, 3);
        EXPECT_EQ(questionTexts(*form), questions);
        EXPECT_EQ(form->Memo1->text(), questions[0]);
    }

    // The same click with no run in progress does empty the bank: the click is real.
    windowSystemClick(form->Button5);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->NrMax, 0);
    EXPECT_TRUE(form->Memo1->text().isEmpty());
}

} // namespace
