// The trace table fed from the run: a row for every step the run reports, and the step's
// sentence told to a screen reader. A step back takes the row away again.

#include "Unit1.h"

#include "accessible.h"
#include "design.h"
#include "sharedscreen.h"
#include "tracemodel.h"
#include "tracewindow.h"
#include "zoom.h"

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
        connect(m_traceWindow, &TraceWindow::hidden, this, [this] {
            m_zoom->keepWidthFree(0);
            m_zoom->relayFullScreen();
        });
    }
    if (m_traceWindow->isVisible()) {
        m_traceWindow->close();
        return;
    }
#ifndef Q_OS_WASM
    // The zoom leaves the table room beside this window from now on (a web page is the
    // window's whole place, whatever the table takes of it).
    m_zoom->keepWidthFree(narrowestTable);
#endif
    if (m_zoom->isFullScreen()) {
        showTraceInFullScreen();
        return;
    }
    m_traceWindow->leaveMain();
    m_traceWindow->openBesideForm();
}

// Full screen with the table open: the design on the left, the table on the right.
void TForm1::showTraceInFullScreen()
{
    const QSize whole = size();
    m_traceWindow->showInMain(presentationView(whole, design::client).table);
    m_zoom->relayFullScreen();
}

void TForm1::traceFollowsFullScreen(bool on)
{
    if (!m_traceWindow)
        return;
    if (on && m_traceWindow->isVisible())
        showTraceInFullScreen();
    else if (!on)
        m_traceWindow->leaveMain();
}
