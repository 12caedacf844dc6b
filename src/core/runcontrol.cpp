#include "runcontrol.h"

#include "listing.h"

RunButtonStates enabledRunButtons(const RunState &state)
{
    if (state.phase == Phase::Stopped)
        return {.start = true, .automatic = true};
    // A run goes on: in Auto only Stop and Pause, by hand Next too.
    return {.next = !state.Auto, .stop = true, .pause = true};
}

std::optional<Step> stepForLine(int line)
{
    if (line < 1 || line > programListing().size())
        return std::nullopt;
    if (line <= 7)
        return Step::Prompt;
    switch (line) {
    case 8:
        return Step::ReadN;
    case 9:
        return Step::ClearS;
    case 10:
    case 15:
        return Step::Test;
    case 11:
    case 12:
        return Step::Remainder;
    case 13:
        return Step::Prepend;
    case 14:
        return Step::Halve;
    case 16:
        return Step::Result;
    default:
        return Step::End;
    }
}

int lineStoodFor(int line)
{
    const std::optional<Step> step = stepForLine(line);
    return step ? lineOfStep(*step) : 0;
}

namespace {

// The press that begins a run to a line, or goes on with it while goalNext says the goal is not
// reached yet.
template <typename GoalNext> RunPress press(const RunState &state, bool first, GoalNext goalNext)
{
    const bool byHand = state.phase == Phase::ByHand && !state.Auto;
    if (first) {
        if (state.phase == Phase::Stopped)
            return RunPress::Start;
        return byHand ? RunPress::Next : RunPress::None;
    }
    return byHand && !goalNext(state.NextStep) ? RunPress::Next : RunPress::None;
}

} // namespace

RunPress runToLinePress(const RunState &state, int chosenLine, bool first)
{
    const std::optional<Step> goal = stepForLine(chosenLine);
    if (!goal)
        return RunPress::None;
    return press(state, first, [goal](int next) {
        switch (*goal) {
        case Step::Prompt: // only Start performs it: the run stops right after it
            return next == int(Step::ReadN);
        case Step::End: // the end is reached when the run has stopped
            return false;
        default:
            return next == int(*goal);
        }
    });
}

RunPress runToPassEndPress(const RunState &state, bool first)
{
    return press(state, first,
                 [](int next) { return next == int(Step::Test) || next == int(Step::Result); });
}
