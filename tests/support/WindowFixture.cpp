/*
 * Does the window steps that don't depend on the platform: writing a bank file, adding a standard
 * header and separator before question lines, and bringing a shown window to the bank editor.
 */
#include "WindowFixture.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QtTest/QTest>

namespace windowfixture {

QString writeBank(const QString &folder, const QString &name, const QStringList &lines)
{
    return testfiles::writeCp1250Lines(folder + QLatin1Char('/') + name, lines);
}

QStringList bank(const QStringList &body)
{
    return QStringList{QStringLiteral("$Examoid"), QStringLiteral("Fyzika 1"), QStringLiteral("1.9.2018"),
                       QStringLiteral("Jan Novák"), QStringLiteral("----------")} +
           body;
}

void showNewBankInEditor(TForm1 &form)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Button5Click();
    form.Edit1->setText(QStringLiteral("Test"));
    form.Edit2->setText(QStringLiteral("Autor"));
    // Calls the timer's handler directly instead of waiting for the timer, so its step happens
    // before the editor tab is brought to the front.
    form.Timer1Timer();
    form.PageControl1->setCurrentWidget(form.TabSheet5);
    QCoreApplication::processEvents();
}

} // namespace windowfixture
