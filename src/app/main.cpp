#include "Unit1.h"
#include "appsetup.h"
#include "otherinstances.h"
#include "platformchoice.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    applyPlatformChoice(); // before the application object, which is when Qt picks its platform
    QApplication app(argc, argv);
    InstancePlaceClaim place; // the bus answers while the window is built
    setUpApplication();

    TForm1 Form1;
    Form1.openAtPlace(place.place());
    Form1.show();
    return app.exec();
}
