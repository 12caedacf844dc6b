#include "web/browser.h"

#include "web/pagefaces.h"
#include "web/pagewindow.h"
#include "web/windowstate.h"

void prepareForBrowser()
{
    registerPageFaces();
    exposeWindowState();
    followPage();
}
