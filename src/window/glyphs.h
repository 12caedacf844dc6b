#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

// The pictures on the five run-control buttons: a white symbol on a dark grey disc, drawn in
// code so that they stay sharp and need no image files.
enum class Glyph { Start, Next, Stop, Auto, Pause };

// The 24x24 picture in 24-bit colour (QImage::Format_RGB888). Magenta, RGB(255, 0, 255), stands
// for the transparent background; no other pixel is magenta or pure black.
QImage glyphBitmap(Glyph glyph);

// glyphBitmap(glyph) with every magenta pixel fully transparent and every other pixel opaque.
// Needs a QGuiApplication, like any QPixmap.
QPixmap glyphPixmap(Glyph glyph);

// The same picture drawn afresh for any size it is asked for, so that it stays crisp when the
// window is zoomed or the screen is scaled; at 24 x 24 device pixels it is glyphPixmap(glyph).
QIcon glyphIcon(Glyph glyph);
