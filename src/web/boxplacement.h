#pragma once

// In the page Qt draws the input box's title bar and frame itself, round the place the program
// gave the box: the box's client area is centred, the whole box sits half a title bar too high.
// This centres the whole box over the window instead, as on the desktop.
void centreInputBoxesWithTheirFrame();
