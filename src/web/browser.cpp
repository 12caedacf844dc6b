#include "web/browser.h"

#include "web/pagefaces.h"

void prepareForBrowser()
{
    registerPageFaces();
    // The page's view of the window (windowstate.cpp) is bound when the module loads and needs
    // nothing here.
}
