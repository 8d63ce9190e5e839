#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QWidget>

#include <functional>

// Records what a test wants to know at every paint of a widget: the window tests see what
// the user saw, and when.
template <class Moment>
class PaintSpy : public QObject {
public:
    PaintSpy(QWidget *widget, std::function<Moment()> look) : m_look(std::move(look))
    {
        widget->installEventFilter(this);
    }

    QList<Moment> seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen << m_look();
        return false;
    }

private:
    std::function<Moment()> m_look;
};
