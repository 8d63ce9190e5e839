#pragma once

#include <QLabel>

// A one-line label for a text that comes from the bank (its author, name, date): shown as
// plain text, and when the text is wider than the label, drawn shortened with an ellipsis at
// the right, the whole text then being its tooltip and its accessible description. Its text
// stays the whole text for everything that reads it.
class TZkracenyPopisek : public QLabel {
    Q_OBJECT
public:
    explicit TZkracenyPopisek(QWidget *parent = nullptr);

    // The text as drawn: the whole text when it fits, else its start and an ellipsis.
    QString zobrazenyText() const;
    bool jeZkraceny() const { return zobrazenyText() != text(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Keeps the tooltip and the accessible description to what the drawing leaves out.
    void procPopisZkraceni();
};
