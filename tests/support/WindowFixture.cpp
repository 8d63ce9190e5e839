#include "WindowFixture.h"

#include "TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QtTest/QTest>

void WindowTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_home = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    platform.executableDir = m_dir.path();
    form = std::make_unique<TForm1>(platform);
}

void WindowTest::TearDown()
{
    form.reset();
    QDir::setCurrent(m_home);
}

QString WindowTest::writeBank(const QString &name, const QStringList &lines)
{
    return testfiles::writeCp1250Lines(m_dir.path() + QLatin1Char('/') + name, lines);
}

void WindowTest::loadBank(const QString &path)
{
    platform.setNextFileName(path);
    form->Button4Click();
}

QStringList WindowTest::bank(const QStringList &body)
{
    return QStringList{QStringLiteral("$Examoid"), QStringLiteral("Fyzika 1"), QStringLiteral("1.9.2018"),
                       QStringLiteral("Jan Novák"), QStringLiteral("----------")} +
           body;
}

void WindowTest::showNewBankInEditor()
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Button5Click();
    form->Edit1->setText(QStringLiteral("Test"));
    form->Edit2->setText(QStringLiteral("Autor"));
    form->Timer1Timer();
    form->PageControl1->setCurrentWidget(form->TabSheet5);
    QCoreApplication::processEvents();
}
