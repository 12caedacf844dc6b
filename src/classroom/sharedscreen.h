#pragma once

#include <QRect>
#include <QSize>

// Where the main window and the trace table's window go when they share one screen: side by
// side, both whole on the screen's free area, never over each other. Plain functions of
// rectangles (frames included), so that every screen and zoom can be tried without a window.

// The two windows' frames, side by side.
struct SharedScreen {
    QRect main;
    QRect table;
};

// The narrowest table a lesson can use; below it the main window has to be smaller. Its
// window at 175 % needs 369 pixels for its buttons, 379 with a frame.
constexpr int narrowestTable = 380;

// Lays the two windows out on free (the screen's free area), the main window's frame mainFrame
// where it stands now. The main window stays where it is when the table has tableWidth beside it
// (its right, else its left); else it goes to the free area's left edge. The table takes the
// rest of the width beside it, never less than narrowestTable, and the free area's whole
// height. A main window too wide to leave narrowestTable beside it stands at the left edge and
// the table at the right edge over it: the zoom keeps the main window narrower than that.
SharedScreen shareScreen(const QRect &free, const QRect &mainFrame, int tableWidth);

// The main window back where it stood (its frame's centre at centre), whole on free where its
// size allows, its top left corner on free where it does not.
QRect placedWhole(const QRect &free, QSize frame, QPoint centre);

// Full screen with the table open: the design on the left, as large as its part allows and in
// its proportions, the table on the right, the screen's whole height.
struct Presentation {
    QRect design; // where the design stands, at factor
    qreal factor; // the design's zoom factor (1 is 100 %)
    QRect table;  // the table's part of the screen
};
Presentation presentationView(QSize screen, QSize design);
