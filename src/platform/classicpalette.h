#pragma once

class QPalette;

// The system colours the window's design is drawn with: the classic light ones (black text on
// a light grey button face, white edit fields, pale yellow tooltips), whatever the desktop's
// theme says. The design's own colours (the white listing, the cream screen, the yellow bar,
// the cells' marks) are light, so a dark theme's light text on them could not be read.

// The classic light palette, every colour of every group given.
QPalette classicPalette();

// Makes classicPalette() the application's palette, for the window, the input box and the
// tooltips alike, and has tooltips drawn in its colours under any style. Call after the
// application object exists and before the window is built; a theme changed while the program
// runs does not override it.
void applyClassicPalette();
