#pragma once

// The window as a web page's: it fits the page's free area and follows every change of it
// (a resize, the browser's zoom, another screen's pixel ratio); F11 is the browser's full
// screen; and whenever a box the window opened closes, the window takes the keys back, so that
// a presenter's clicker or the keyboard goes on without a click into the page.
void followPage();
