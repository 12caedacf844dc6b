// The trace table fed from the run: after every step the window and the state are read back
// into a row of the table (what the step changed, which cells it marked, what it printed), and
// the step's sentence is told to a screen reader. A step back takes the row away again.

#include "Unit1.h"

#include "cellvalues.h"
#include "listing.h"
#include "platform/accessible.h"
#include "platform/panel.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <QPlainTextEdit>

namespace {

constexpr int endStep = 70;

bool isStep(int step)
{
    return step == endStep || lineOfStep(step) > 0;
}

TraceStep::Mark markOf(const Panel *cell)
{
    if (cell->color() == writtenCellColor)
        return TraceStep::Mark::Written;
    if (cell->color() == readCellColor)
        return TraceStep::Mark::Read;
    return TraceStep::Mark::Idle;
}

// What the step printed: the screen's text after it, less what was there before. A step that
// cleared the screen printed all of it.
QStringList printedBetween(const QString &before, const QString &after)
{
    if (after == before)
        return {};
    QString added = after.startsWith(before) ? after.mid(before.size()) : after;
    if (added.startsWith(QLatin1Char('\n')))
        added.remove(0, 1);
    return added.split(QLatin1Char('\n'));
}

} // namespace

TForm1::StepTrace::StepTrace(TForm1 &form)
    : m_form(form)
{
    form.m_traceBefore = {form.NextStep, form.x_n, form.x_s, form.mOut->toPlainText()};
    form.m_traceEntry.clear();
}

TForm1::StepTrace::~StepTrace()
{
    m_form.traceStepDone();
}

void TForm1::traceStepDone()
{
    const TraceBefore &before = m_traceBefore;
    if (!isStep(before.nextStep))
        return; // not a step of the program: nothing happened
    if (before.nextStep == 0)
        m_traceModel->clear(); // a new run

    const QList<TraceStep> &rows = m_traceModel->steps();
    const TraceStep *previous = rows.isEmpty() ? nullptr : &rows.last();
    TraceStep step;
    step.number = int(rows.size()) + 1;
    step.step = before.nextStep;
    step.line = lineOfStep(step.step);
    step.marks = {markOf(z_n), markOf(z_a), markOf(z_s)};
    step.loopRanBefore =
        std::any_of(rows.cbegin(), rows.cend(), [](const TraceStep &r) { return r.step == 10; });
    if (step.step == 30) {
        step.condition = x_n > 0;
        step.testedN = x_n;
    }
    // A variable has a value in the table once this run has written it.
    const auto written = [&step](TraceStep::Cell c) {
        return step.marks[c] == TraceStep::Mark::Written;
    };
    if (written(TraceStep::N) || (previous && previous->n))
        step.n = x_n;
    if (written(TraceStep::A) || (previous && previous->a))
        step.a = x_a;
    if (written(TraceStep::S) || (previous && previous->s))
        step.s = x_s;
    if (previous && previous->n)
        step.nBefore = before.x_n;
    if (previous && previous->s)
        step.sBefore = before.x_s;
    if (step.step == 1) {
        step.entry = m_traceEntry;
        step.badEntry = !written(TraceStep::N);
    }
    step.printed = printedBetween(before.screen, mOut->toPlainText());
    m_traceModel->append(step);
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
    if (!m_traceWindow)
        m_traceWindow = new TraceWindow(*this, *m_traceModel);
    if (m_traceWindow->isVisible())
        m_traceWindow->close();
    else
        m_traceWindow->openBesideForm();
}
