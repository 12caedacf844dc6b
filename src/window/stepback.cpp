// One step back, and each cell's past as its tooltip. The run keeps the state from before every
// step of a run going by hand and the values each cell was given; the window draws them.

#include "Unit1.h"

#include "bitbtn.h"
#include "panel.h"
#include "predictor.h"
#include "tracemodel.h"

#include <QApplication>
#include <QPlainTextEdit>

void TForm1::showCellPast(Cell cell)
{
    Panel *panel = cellPanel(cell);
    const QString told = m_run.past(cell).description();
    panel->setToolTip(told);
    panel->setAccessibleDescription(told);
}

void TForm1::showCellPasts()
{
    for (Cell cell : allCells)
        showCellPast(cell);
}

void TForm1::stepBack()
{
    // The input box blocks the window while it is open, but a key can still be on its way.
    if (!bbNext->isEnabled() || QApplication::activeModalWidget() || !m_run.stepBack())
        return;
    drawState();
    traceStepUndone();
    m_predictor->stepUndone();
}

void TForm1::backToStep(int row)
{
    if (row < 0)
        return;
    while (m_traceModel->rowCount() > row + 1) {
        const int rows = m_traceModel->rowCount();
        stepBack();
        if (m_traceModel->rowCount() == rows)
            return; // the run cannot go back (Auto, stopped, the box open)
    }
}

void TForm1::drawState()
{
    const RunState &state = m_run.state();
    HighlightLine(state.highlightedLine);
    // A row that never had a colour of its own follows the system's; it keeps doing so while the
    // lines stay as they are.
    if (state.coloured != m_colouredLines)
        ColorCodeLines(state.coloured);
    for (Cell cell : allCells) {
        Panel *panel = cellPanel(cell);
        panel->setCaption(state.cell(cell).caption);
        MarkCell(panel, int(state.cell(cell).mark));
    }
    showCellPasts();
    // Set only when it differs, so that a selection on the screen survives a step that did not
    // print.
    const QString screen = state.screen.join(QLatin1Char('\n'));
    if (mOut->toPlainText() != screen)
        mOut->setPlainText(screen);
}
