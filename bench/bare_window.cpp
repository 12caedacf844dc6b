// The reference for the start-up figures: the barest Qt window of the program's size, started
// the way the program starts (an application object, one window shown, the event loop).

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(883, 608);
    window.show();
    return app.exec();
}
