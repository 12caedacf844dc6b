#pragma once

#include <QRect>
#include <QSize>

// The window's design at 100 %: every position and size in pixels at 96 dots per inch (left,
// top within the parent; width x height), every font's character height in pixels, every
// edge's width. TForm1::applyDesign is the one place that reads them, at a zoom factor.
namespace design {

constexpr QSize client(883, 608);
constexpr int tabBand = 24;    // from the window's top to the top of a sheet
constexpr int sheetMargin = 4; // from the window's other edges to a sheet

// The first tab.
constexpr QRect Panel7(0, 0, 875, 27);
constexpr QRect Label4(1, 1, 873, 25);
constexpr QRect Panel6(0, 538, 875, 42);
constexpr QRect bbStart(0, 1, 81, 40);
constexpr QRect bbNext(81, 1, 75, 40);
constexpr QRect bbStop(156, 1, 75, 40);
constexpr QRect bbAuto(249, 1, 81, 40);
constexpr QRect bbPauseAuto(330, 1, 81, 40);
constexpr QRect Label9(692, 25, 180, 13);
constexpr QRect Panel8(0, 27, 433, 511);
constexpr QRect NPanel(1, 1, 30, 509);
constexpr QRect Panel1(31, 1, 15, 509);
constexpr QRect CodePanel(46, 1, 386, 509);
constexpr QRect Panel2(433, 27, 442, 511);
// Labels sized by their font: the height is one line of it, the width for Label2, Label1 and
// Label5 the caption's own.
constexpr QRect Label3(4, 2, 436, 0);
constexpr QPoint Label2(11, 27);
constexpr QPoint Label1(145, 27);
constexpr QPoint Label5(11, 137);
constexpr QRect z_n(6, 54, 134, 81);
constexpr QRect z_a(140, 54, 134, 81);
constexpr QRect z_s(6, 163, 431, 81);
constexpr QRect Panel5(1, 244, 440, 266);
constexpr QRect Label8(3, 1, 436, 0);
constexpr QRect mOut(0, 25, 440, 241);
// The second tab.
constexpr QRect Memo1(0, 0, 875, 580);

// Character heights.
constexpr int formFont = 11;    // Tahoma: the window, the buttons, the tabs, Label4, Label9
constexpr int headingFont = 19; // Tahoma: Label3, Label8
constexpr int captionFont = 24; // Tahoma bold: Label2, Label1, Label5
constexpr int cellFont = 40;    // Tahoma bold
constexpr int listingFont = 24; // the default face, bold
constexpr int screenFont = 27;  // Courier New bold
constexpr int programFont = 24; // Tahoma

// Edges and spacing.
constexpr int line = 1;       // one line of a bevel or a sunken edge, and the engraving's offset
constexpr int cellBorder = 1; // the cell's own colour inside its bevel
constexpr int glyph = 24;     // a button's picture, square
constexpr int glyphGap = 4;   // from the picture's box to the caption's text origin
constexpr int focusFrame = 2; // each side of a focused button's frame

} // namespace design
