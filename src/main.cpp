#include "Unit1.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("loopdemo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Циклы с условием"));
    QApplication::setDesktopFileName(QStringLiteral("org.loopdemo.loopdemo"));

    QIcon icon;
    for (const char *size : {"32x32", "64x64", "256x256"})
        icon.addFile(QStringLiteral(":/icons/%1/apps/loopdemo.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
