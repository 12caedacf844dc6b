// Linked into the tests' browser builds only (web/unit-tests.cmake): as soon as the application
// object exists, the tests get what the program's main() sets up in a browser, so that they
// test the program as the page runs it.

#include "web/browser.h"

#include <QCoreApplication>

Q_COREAPP_STARTUP_FUNCTION(prepareForBrowser)
