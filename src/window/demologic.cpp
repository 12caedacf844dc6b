// The run control that turns the buttons and Timer1 into runs, and DoStep, which has the run
// (run.h) perform one step and draws what the step did. What a step does is the run's; the
// listing, the cells and the screen change only through the operations in listingview.cpp and
// memorycells.cpp.

#include "Unit1.h"

#include "bitbtn.h"
#include "inputquery.h"
#include "panel.h"
#include "predictor.h"
#include "runcontrol.h"
#include "timer.h"

Panel *TForm1::cellPanel(Cell cell) const
{
    switch (cell) {
    case Cell::N:
        return z_n;
    case Cell::A:
        return z_a;
    case Cell::S:
        break;
    }
    return z_s;
}

void TForm1::DoStep()
{
    if (m_predictor->asksBefore())
        return; // a question is open: its answer plays the step
    StepRecord record = m_run.step();
    if (record.outcome == Outcome::NeedsN) {
        drawStep(record);
        QString value;
        // Cancel leaves value empty, which the run refuses like any bad entry, so the box's own
        // answer is not needed.
        InputQuery(Run::inputCaption(), Run::promptText(), value, this);
        record = m_run.enterN(value);
        drawStep(record, false);
    } else {
        drawStep(record);
    }
    traceStep(record);
    m_predictor->stepShown(record);

    switch (record.outcome) {
    case Outcome::Nothing:
        return; // not a step of the program: nothing at all happens
    case Outcome::Ended:
    case Outcome::Failed:
        bbStopClick(nullptr);
        return; // no tail: the stop action has ended the run
    case Outcome::NeedsN:
    case Outcome::Continues:
        break;
    }
    if (m_run.state().Auto)
        Timer1->setEnabled(true);
}

void TForm1::drawStep(const StepRecord &record, bool line)
{
    if (record.outcome == Outcome::Nothing || record.step == Step::End)
        return; // the end draws nothing of its own: the stop action follows
    if (line)
        HighlightLine(record.line);
    if (record.step == Step::Prompt)
        showCellPasts(); // a new run: no values yet
    if (record.coloured)
        ColorCodeLines(*record.coloured);
    for (const CellWrite &write : record.written) {
        ShowValue(cellPanel(write.cell), write.newValue, true);
        showCellPast(write.cell);
    }
    for (Cell cell : record.read)
        MarkRead(cellPanel(cell));
    for (Cell cell : record.idled)
        MarkIdle(cellPanel(cell));
    if (const std::optional<Printed> &printed = record.printed) {
        if (printed->cleared)
            clearScreen();
        if (printed->toLastLine)
            replaceLastScreenLine(lastScreenLine() + printed->text);
        else
            appendScreenLine(printed->text);
    }
}

void TForm1::applyRunButtons()
{
    const RunButtonStates enabled = enabledRunButtons(m_run.state());
    bbStart->setEnabled(enabled.start);
    bbNext->setEnabled(enabled.next);
    bbStop->setEnabled(enabled.stop);
    bbAuto->setEnabled(enabled.automatic);
    bbPauseAuto->setEnabled(enabled.pause);
}

void TForm1::bbStartClick(QObject *)
{
    const FocusKeeper keepFocus(*this, m_runButtons);
    m_run.start(false);
    applyRunButtons();
    DoStep();
}

void TForm1::bbNextClick(QObject *)
{
    DoStep();
}

void TForm1::bbAutoClick(QObject *)
{
    const FocusKeeper keepFocus(*this, m_runButtons);
    m_run.start(true);
    applyRunButtons();
    DoStep();
    Timer1->setEnabled(true); // already armed by the step; arming again changes nothing
}

void TForm1::Timer1Timer(QObject *)
{
    // Disarmed first, so no tick can arrive while the input box of the read step is open, and
    // the next interval counts from the end of this step.
    Timer1->setEnabled(false);
    DoStep();
}

void TForm1::bbPauseAutoClick(QObject *)
{
    const FocusKeeper keepFocus(*this, m_runButtons);
    m_run.pause();
    if (m_run.state().Auto)
        Timer1->setEnabled(true);
    else if (Timer1->enabled())
        Timer1->setEnabled(false);
    applyRunButtons();
}

void TForm1::bbStopClick(QObject *)
{
    const FocusKeeper keepFocus(*this, m_runButtons);
    Timer1->setEnabled(false);
    m_predictor->runStopped();
    const QString stopLine = m_run.stop();
    HighlightLine(0);
    applyRunButtons();
    for (Cell cell : {Cell::A, Cell::N, Cell::S})
        ShowValue(cellPanel(cell), m_run.state().cell(cell).caption, false);
    MarkIdle(z_a);
    MarkIdle(z_n);
    MarkIdle(z_s);
    ColorCodeLines({});
    appendScreenLine(stopLine);
}
