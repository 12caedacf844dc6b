#include "web/browser.h"

#include "web/boxplacement.h"
#include "web/pagefaces.h"
#include "web/windowstate.h"

void prepareForBrowser()
{
    registerPageFaces();
    centreInputBoxesWithTheirFrame();
    exposeWindowState();
}
