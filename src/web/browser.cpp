#include "web/browser.h"

#include "web/pagecontrols.h"
#include "web/pagefaces.h"
#include "web/pagewindow.h"
#include "web/windowstate.h"

void prepareForBrowser()
{
    registerPageFaces();
    exposeWindowState();
    followPage();
    followPageControls();
}
