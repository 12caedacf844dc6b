// One step back and each cell's past. Before every step after the first of a run the window and
// the state are kept, so that a step can be undone while stepping by hand; every value written
// to a cell is kept too, for its tooltip.

#include "Unit1.h"

#include "platform/bitbtn.h"
#include "platform/panel.h"
#include "platform/textrows.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace {

// The cells in the order the history keeps them, and whether their variable is a string.
constexpr struct {
    Panel *TForm1::*cell;
    bool quoted;
} cellsInOrder[] = {{&TForm1::z_n, false}, {&TForm1::z_a, false}, {&TForm1::z_s, true}};

} // namespace

void TForm1::startCellPasts()
{
    for (size_t i = 0; i < m_history.pasts.size(); ++i) {
        Panel *cell = this->*cellsInOrder[i].cell;
        m_history.pasts[i] = CellPast(cell->accessibleName(), cellsInOrder[i].quoted);
        showCellPast(i);
    }
}

void TForm1::showCellPast(size_t i)
{
    Panel *cell = this->*cellsInOrder[i].cell;
    const QString told = m_history.pasts[i].description();
    cell->setToolTip(told);
    cell->setAccessibleDescription(told);
}

void TForm1::noteWritten(Panel *cell, const QString &value)
{
    for (size_t i = 0; i < m_history.pasts.size(); ++i) {
        if (this->*cellsInOrder[i].cell == cell) {
            m_history.pasts[i].add(value);
            showCellPast(i);
        }
    }
}

void TForm1::rememberStep()
{
    if (NextStep == 0) {
        // The first step of a run: a new run, with nothing to undo and no values yet.
        m_history.steps.clear();
        startCellPasts();
        return;
    }

    StepSnapshot before;
    before.nextStep = NextStep;
    before.x_n = x_n;
    before.x_a = x_a;
    before.x_s = x_s;
    before.rowTextColors.reserve(ACodeString->count());
    before.highlightedLine = m_highlightedLine;
    for (int i = 0; i < ACodeString->count(); ++i)
        before.rowTextColors << ACodeString->textColor(i);
    for (size_t i = 0; i < before.cells.size(); ++i) {
        const Panel *cell = this->*cellsInOrder[i].cell;
        before.cells[i] = {cell->caption(), cell->color(), m_history.pasts[i].count()};
    }
    before.screen = mOut->toPlainText();
    m_history.steps << before;
}

void TForm1::forgetSteps()
{
    m_history.steps.clear();
}

void TForm1::stepBack()
{
    // Only while stepping by hand: Next is enabled exactly then. The input box blocks the window
    // while it is open, but a key can still be on its way.
    if (Auto || !bbNext->isEnabled() || QApplication::activeModalWidget() ||
        m_history.steps.isEmpty())
        return;

    const StepSnapshot before = m_history.steps.takeLast();
    NextStep = before.nextStep;
    x_n = before.x_n;
    x_a = before.x_a;
    x_s = before.x_s;

    HighlightLine(before.highlightedLine);
    // A row that never had a colour of its own follows the system's; it keeps doing so when it
    // already shows the colour it had.
    for (int i = 0; i < ACodeString->count() && i < before.rowTextColors.size(); ++i) {
        if (ACodeString->textColor(i) != before.rowTextColors[i])
            ACodeString->setTextColor(i, before.rowTextColors[i]);
    }
    for (size_t i = 0; i < before.cells.size(); ++i) {
        Panel *cell = this->*cellsInOrder[i].cell;
        cell->setCaption(before.cells[i].caption);
        cell->setColor(before.cells[i].color);
        m_history.pasts[i].truncate(before.cells[i].pastCount);
        showCellPast(i);
    }
    // Set only when it differs, so that a selection on the screen survives a step that did not
    // print.
    if (mOut->toPlainText() != before.screen)
        mOut->setPlainText(before.screen);
}
