// Run to a line: the runs that F4 and Ctrl+F4 make of the run's steps, each one a Next of its
// own, so that every step is in the trace table and can be stepped back.

#include "Unit1.h"

#include "bitbtn.h"
#include "chosenline.h"
#include "panel.h"
#include "textrows.h"

#include <QApplication>

namespace {

// The line whose step F4 stops before, for a chosen line: a line that no step executes stands
// for the next that one does (the declarations for the prompt, the loop's "begin" for its first
// statement, its "end;" for the test it goes back to); "end." for the end of the run (0).
int stopLineFor(int chosen)
{
    if (chosen <= 7)
        return 7;
    switch (chosen) {
    case 11:
        return 12;
    case 15:
        return 10;
    case 17:
        return 0;
    default:
        return chosen;
    }
}

} // namespace

void TForm1::setUpRunToLine()
{
    m_chosenLine = new ChosenLine(
        CodePanel, NPanel, Panel1, Panel8, [this](int line) { return listingRowRect(line); },
        [this] { return m_run.state().highlightedLine; });
}

QRect TForm1::listingRowRect(int line) const
{
    if (line < 1 || line > ACodeString->count())
        return QRect();
    return ACodeString->rowRect(line - 1).translated(ACodeString->pos());
}

int TForm1::nextLine() const
{
    const std::optional<Step> next = stepFromNumber(m_run.state().NextStep);
    return next ? lineOfStep(*next) : 0;
}

int TForm1::chosenLine() const
{
    return m_chosenLine->line();
}

void TForm1::chooseLine(int line)
{
    m_chosenLine->choose(line);
}

void TForm1::runUntil(const std::function<bool()> &reached)
{
    if (m_run.state().Auto || QApplication::activeModalWidget())
        return;
    // The read step's box waits for N on the way; a bad entry, like the last step, ends the
    // run, and the run stops there.
    if (bbStart->isEnabled())
        bbStart->click();
    else if (bbNext->isEnabled())
        bbNext->click();
    else
        return;
    for (int guard = 0; guard < 1000 && bbNext->isEnabled() && !m_run.state().Auto; ++guard) {
        if (reached())
            return;
        bbNext->click();
    }
}

void TForm1::runToChosenLine()
{
    if (chosenLine() == 0)
        return;
    const int stopLine = stopLineFor(chosenLine());
    runUntil([this, stopLine] { return stopLine > 0 && nextLine() == stopLine; });
}

void TForm1::runToPassEnd()
{
    runUntil([this] {
        const int next = m_run.state().NextStep;
        return next == int(Step::Test) || next == int(Step::Result);
    });
}
