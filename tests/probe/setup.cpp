// Every program that links the probe sets the application up as the shipped program does,
// right when its QApplication is made: the tests drive the program as shipped, whether their
// main is QTEST_MAIN's or their own.

#include "appsetup.h"

#include <QApplication>

namespace {

void setUpAsShipped()
{
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        setUpApplication();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(setUpAsShipped)
