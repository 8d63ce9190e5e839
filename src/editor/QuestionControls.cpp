// The question editor's check boxes that change the form itself.
#include "shell/Main.h"

#include "platform/Platform.h"

#include <QScrollBar>

// The closed/open switch: exactly one of "Uzavřená otázka" and "Otevřená otázka" is ticked.
// It only shows and hides panels; the hidden half keeps what was typed into it.
void TForm1::CheckBox5Click()
{
    if (!fcZmenaPovolena())
        return;
    if (!CheckBox5->isChecked() && !CheckBox6->isChecked())
        CheckBox5->setChecked(true);
    if (CheckBox5->isChecked()) {
        CheckBox6->setChecked(false);
        Panel22->hide();
        for (TPanel *p : answerPanels())
            p->show();
    }
}

void TForm1::CheckBox6Click()
{
    if (!fcZmenaPovolena())
        return;
    if (!CheckBox5->isChecked() && !CheckBox6->isChecked())
        CheckBox6->setChecked(true);
    if (CheckBox6->isChecked()) {
        CheckBox5->setChecked(false);
        Panel22->show();
        for (TPanel *p : answerPanels())
            p->hide();
    }
}

void TForm1::TabSheet5Show()
{
    if (!fcZmenaPovolena())
        return;
    ScrollBox1->verticalScrollBar()->setValue(0);
    if (zobrazVystrahu) {
        zobrazVystrahu = false;
        m_platform.showMessage(
            QStringLiteral("Po stisknutí libovolného tlačítka v tomto editoru již nepůjdou sestavit otázky načteného "
                           "testu. Test bude nutné načíst znovu.") +
            QStringLiteral("\r\n\r\n") +
            QStringLiteral("Náhledové záložky s již vygenerovanými testy a odpověďmi však nebudou vymazány a jejich "
                           "obsah je možné vytisknout."));
    }
}

// A correct-answer mark colours its answer's memo: yellow while ticked, white otherwise.
void TForm1::procZnackaSpravne(int position)
{
    if (!fcZmenaPovolena())
        return;
    TMemo *memo = answerMemos()[position];
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, markBoxes()[position]->isChecked() ? QColor(255, 255, 85) : QColor(255, 255, 255));
    p.setColor(QPalette::Text, QColor(0, 0, 0));
    memo->setPalette(p);
}

void TForm1::CheckBox11Click() { procZnackaSpravne(0); }
void TForm1::CheckBox13Click() { procZnackaSpravne(1); }
void TForm1::CheckBox15Click() { procZnackaSpravne(2); }
void TForm1::CheckBox17Click() { procZnackaSpravne(3); }
void TForm1::CheckBox19Click() { procZnackaSpravne(4); }
void TForm1::CheckBox21Click() { procZnackaSpravne(5); }
void TForm1::CheckBox23Click() { procZnackaSpravne(6); }
void TForm1::CheckBox25Click() { procZnackaSpravne(7); }
void TForm1::CheckBox27Click() { procZnackaSpravne(8); }

void TForm1::CheckBox29Click()
{
    if (!fcZmenaPovolena())
        return;
    Panel55->setVisible(CheckBox29->isChecked());
}

void TForm1::CheckBox4Click()
{
    if (!fcZmenaPovolena())
        return;
    Panel20->setVisible(CheckBox4->isChecked());
}

void TForm1::Timer1Timer()
{
    procCekajiciUdalosti();
    procPlatnaHlavickaTestu();
}

// The editor header poll: the body is revealed once the bank's name, author and date hold text.
void TForm1::procPlatnaHlavickaTestu()
{
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty())
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{CheckBox4, CheckBox5, CheckBox6, CheckBox7, Panel14, Panel19,
                                                       ScrollBox1})
        w->show();
    FormResize();
    Timer1->stop();
}
