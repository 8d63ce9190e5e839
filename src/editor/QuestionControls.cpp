// The question editor's check boxes that change the form itself.
#include "shell/Main.h"

#include "platform/Platform.h"

#include <QScrollBar>

// The closed/open switch: exactly one of "Uzavřená otázka" and "Otevřená otázka" is ticked.
// It only shows and hides panels; the hidden half keeps what was typed into it.
void TForm1::CheckBox5Click()
{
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
