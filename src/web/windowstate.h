#pragma once

// Gives the page module.loopdemoWindowState(): a JSON text of what the window shows, for the
// page's own tests. Read-only; windowstate.cpp lists what it holds.
void exposeWindowState();
