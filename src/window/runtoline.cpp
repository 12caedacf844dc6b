// Run to a line: the runs that F4 and Ctrl+F4 make of the run's steps, each one a Next of its
// own, so that every step is in the trace table and can be stepped back. Which press comes and
// where the run stops is the core's (runcontrol.h); this only presses.

#include "Unit1.h"

#include "bitbtn.h"
#include "chosenline.h"
#include "panel.h"
#include "predictor.h"
#include "textrows.h"

#include <QApplication>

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

void TForm1::runUntil(const std::function<RunPress(bool first)> &press)
{
    if (QApplication::activeModalWidget() || m_predictor->holdsRunToLine())
        return;
    // The read step's box waits for N on the way; a bad entry, like the last step, ends the
    // run, and the run stops there. In «Предскажи шаг» it stops at the question a Next opened.
    for (int guard = 0; guard < 1000 && !m_predictor->openQuestion(); ++guard) {
        switch (press(guard == 0)) {
        case RunPress::None:
            return;
        case RunPress::Start:
            bbStart->click();
            break;
        case RunPress::Next:
            bbNext->click();
            break;
        }
    }
}

void TForm1::runToChosenLine()
{
    runUntil([this](bool first) { return runToLinePress(m_run.state(), chosenLine(), first); });
}

void TForm1::runToPassEnd()
{
    runUntil([this](bool first) { return runToPassEndPress(m_run.state(), first); });
}
