#include "Unit1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("loopdemo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Циклы с условием"));
    QApplication::setDesktopFileName(QStringLiteral("loopdemo"));

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
