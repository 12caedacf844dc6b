#pragma once

// Gives the page module.loopdemoWindowState(): a JSON text of what the window shows, for the
// page's own tests, and module.loopdemoWindowPixels(x, y, width, height): what Qt draws there.
// Read-only; windowstate.cpp lists what they hold.
void exposeWindowState();
