#pragma once
#include <QMainWindow>
class Platform;
class TForm1 : public QMainWindow {
public:
    explicit TForm1(Platform &platform);
};
