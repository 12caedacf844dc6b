#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a top-level window goes: centred in the screen's free area, and for a second start of
// the program further down and to the right, so that every earlier window's caption stays in
// sight. whole is the window with its frame; the result is the frame's top-left corner.
QPoint placedTopLeft(QSize whole, const QRect &free, int place = 0);

// How far the window of the instance at place is moved from its centred position: one title
// bar's height down and to the right for each place before it, wrapping round before the window
// would leave the available area. frame is the window with its frame, centred in available.
QPoint offsetForPlace(int place, const QRect &frame, const QRect &available);
