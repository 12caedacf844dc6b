#pragma once

#include <QtGlobal>

// What the program needs when it runs as a web page, and nowhere else: the design's faces,
// which the page brings along since a browser has no fonts to offer, and the page's read-only
// view of the window, for the page's own tests. Call it once the application object exists and
// before any font is chosen. Elsewhere it does nothing.
#ifdef Q_OS_WASM
void prepareForBrowser();
#else
inline void prepareForBrowser()
{}
#endif
