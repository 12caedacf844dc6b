// Linked into the tests' browser builds only (web/unit-tests.cmake): the faces the page brings
// are registered as soon as the application object exists, as the program does in main().

#include "web/pagefaces.h"

#include <QCoreApplication>

namespace {

void registerFacesAtStart()
{
    registerPageFaces();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFacesAtStart)
