#include "Unit1.h"
#include "appsetup.h"
#include "otherinstances.h"
#include "platformchoice.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    applyPlatformChoice(); // before the application object, which is when Qt picks its platform
    QApplication app(argc, argv);
    setUpApplication();

    TForm1 Form1;
    Form1.openAtPlace(claimInstancePlace());
    Form1.show();
    return app.exec();
}
