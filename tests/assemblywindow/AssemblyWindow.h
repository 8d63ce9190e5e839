#pragma once

// Shared pieces of the tests that drive the assembly tab through the real window: a fixture
// with a fixed locale, banks made of the four question categories, and a generator that lets
// a test look at the window in the middle of a run.

#include "WindowFixture.h"

#include "platform/Random.h"

#include <QLocale>
#include <QStringList>

#include <functional>
#include <ostream>

class AssemblyWindowTest : public WindowTest {
public:
    // The usual bank header lines before the given question lines.
    static QStringList bankWith(const QStringList &body) { return bank(body); }

protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        WindowTest::SetUp();
    }

    // Presses "Test" with the bank chosen in its dialog.
    void pressTest(const QString &bankPath)
    {
        platform.setNextFileName(bankPath);
        form->Button1Click();
    }

    // A bank of the given numbers of open, closed, open safety-relevant and closed
    // safety-relevant questions, in that order in the file.
    QString writeCategoryBank(const QString &name, int open, int closed, int openSafety, int closedSafety)
    {
        QStringList body;
        const QString sep = QStringLiteral("----------");
        for (int i = 1; i <= open; ++i)
            body << QStringLiteral("Otevřená otázka %1?").arg(i) << QStringLiteral(":Odpověď %1").arg(i) << sep;
        for (int i = 1; i <= closed; ++i)
            body << QStringLiteral("Uzavřená otázka %1?").arg(i) << QStringLiteral("a) ano")
                 << QStringLiteral("*b) ne") << QStringLiteral("c) nevím") << sep;
        for (int i = 1; i <= openSafety; ++i)
            body << QStringLiteral("!Otevřená bezpečnostní otázka %1?").arg(i) << QStringLiteral(":Klíč %1").arg(i)
                 << sep;
        for (int i = 1; i <= closedSafety; ++i)
            body << QStringLiteral("!Uzavřená bezpečnostní otázka %1?").arg(i) << QStringLiteral("*a) vypnout")
                 << QStringLiteral("b) zapnout") << sep;
        return writeBank(name, bank(body));
    }

    // Presses "Sestava" where the user finds it, on the assembly tab.
    void pressSestava()
    {
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        form->Button3Click();
    }

    // The tab sheet's button is shown.
    bool tabShown(QWidget *tab) const { return form->PageControl1->isTabVisible(form->PageControl1->indexOf(tab)); }
};

// A seeded generator that calls `onDraw` before every number it gives, so a test can look at
// the window while the draw is going on.
class WatchingRandom : public RandomSource {
public:
    WatchingRandom(std::uint64_t seed, std::function<void()> onDraw) : m_inner(seed), m_onDraw(std::move(onDraw)) {}
    void Randomize() override
    {
        ++randomizeCalls;
        m_inner.Randomize();
    }
    int Random(int n) override
    {
        ++draws;
        if (m_onDraw)
            m_onDraw();
        return m_inner.Random(n);
    }

    int randomizeCalls = 0;
    int draws = 0;

private:
    DefaultRandom m_inner;
    std::function<void()> m_onDraw;
};
