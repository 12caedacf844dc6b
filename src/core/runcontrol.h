#pragma once

#include "run.h"

#include <optional>

// The run control as data: which of the five buttons can be pressed in each phase of a run,
// which statement a chosen listing line stands for, and where the runs of F4 (to the chosen
// line) and Ctrl+F4 (to the end of the loop's current pass) stop. The window and its keys only
// apply what these say, so that every phase and every line can be checked without a window.

// Which of the run control's five buttons can be pressed.
struct RunButtonStates {
    bool start = false;
    bool next = false;
    bool stop = false;
    bool automatic = false; // Auto
    bool pause = false;
    bool operator==(const RunButtonStates &) const = default;
};

// The buttons of state's phase: Start and Auto when stopped; Stop and Pause while a run goes
// on, and Next too while it goes by hand. A run goes on while its read step waits for N (Next
// stays enabled behind the box of a run by hand) and from its last step or a refused entry
// until stop(), which the window calls at once.
RunButtonStates enabledRunButtons(const RunState &state);

// The statement a chosen listing line stands for: its own, or for a line that no statement
// executes the next one that does: the declarations (1-6) stand for the prompt (7), the loop's
// "begin" (11) for its first statement, its "end;" (15) for the test it goes back to, and
// "end." (17) for the end of the run. None for 0 or a line outside the listing.
std::optional<Step> stepForLine(int line);
// The listing line the statement of stepForLine(line) executes; 0 for the end, or for none.
int lineStoodFor(int line);

// A run to a line is presses of Start or Next, each one a step of its own (in the trace table,
// to be stepped back): a first press, then Next after Next until the goal is next.
enum class RunPress { None, Start, Next };

// F4's press: with first, the press that begins it (Start when stopped, Next while stepping by
// hand; none in Auto, while the box waits, or with no line chosen); after that, Next while the
// run goes by hand and the statement the chosen line stands for is not the next. The prompt,
// which only Start performs, is reached right after it (the read step next); the end of the run
// is reached when the run stops.
RunPress runToLinePress(const RunState &state, int chosenLine, bool first);
// Ctrl+F4's press, the same with the loop's test or the line after the loop as the goal.
RunPress runToPassEndPress(const RunState &state, bool first);
