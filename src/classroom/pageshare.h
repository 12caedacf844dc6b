#pragma once

#include <QRect>
#include <QSize>

// A web page shared by the main window's design and the trace table: the page is the screen and
// the window fills it, so the two take parts of it, never over each other. A wide page puts
// them side by side (the design on the left), a tall one one above the other (the design on
// top), as a phone or a tablet is held. A plain function of sizes, so that every page can be
// tried without a browser.
struct PageShare {
    QRect design; // the design's part: it fits it in its proportions, in its middle
    QRect table;  // the rest, the table's
    bool sideBySide;
};

PageShare sharePage(QSize page, QSize design);
