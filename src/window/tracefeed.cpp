// The trace table fed from the run: a row for every step the run reports, and the step's
// sentence told to a screen reader. A step back takes the row away again.

#include "Unit1.h"

#include "accessible.h"
#include "tracemodel.h"
#include "tracewindow.h"

void TForm1::traceStep(const StepRecord &record)
{
    if (record.step == Step::Prompt)
        m_traceModel->clear(); // a new run
    const QList<TraceStep> &rows = m_traceModel->steps();
    const TraceStep row =
        traceStepFrom(record, m_run.state(), rows.isEmpty() ? nullptr : &rows.last());
    if (row.number == 0)
        return; // nothing ran
    m_traceModel->append(row);
    tellStep();
}

void TForm1::traceStepUndone()
{
    m_traceModel->removeLast();
    tellStep();
}

// Told whether the focus is in this window or in the table's: the table's sentence line tells
// it there, and this window's description here.
void TForm1::tellStep()
{
    const QList<TraceStep> &rows = m_traceModel->steps();
    announce(this, rows.isEmpty() ? QString() : sentence(rows.last()));
}

void TForm1::toggleTraceWindow()
{
    if (!m_traceWindow) {
        m_traceWindow = new TraceWindow(*this, *m_traceModel, [this] { return designFactor(); });
        connect(m_traceWindow, &TraceWindow::rowChosen, this, &TForm1::backToStep);
    }
    if (m_traceWindow->isVisible())
        m_traceWindow->close();
    else
        m_traceWindow->openBesideForm();
}
