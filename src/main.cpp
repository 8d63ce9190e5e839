/*
 * Starts the Qt application with its Czech translation, shows the main window built on the
 * platform, and runs the event loop.
 */
#include "platform/QtPlatform.h"
#include "shell/Main.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QtPlatform::installCzechQtTranslation();
    QtPlatform platform;
    TForm1 Form1(platform);
    platform.setParentWindow(&Form1);
    Form1.show();
    return app.exec();
}
