#pragma once

// Sets up the application as the program ships: its names, its icon, the design's faces and
// the default font, and the thread pool. Call once, right after the QApplication is made and
// before the window is built; main, the tests and the benchmarks all do, so that they show the
// same program.
void setUpApplication();
