// The trace table fed from the run: a row for every step the run reports, and the step's
// sentence told to a screen reader. A step back takes the row away again.

#include "Unit1.h"

#include "accessible.h"
#include "design.h"
#include "pageshare.h"
#include "sharedscreen.h"
#include "tracemodel.h"
#include "tracewindow.h"
#include "zoom.h"

#include <QAbstractItemView>
#include <QApplication>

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
    if (record.step == Step::ReadN && !row.badEntry)
        m_traceModel->setRowsToCome(rowsAhead(row));
    tellStep();
}

// The rest of the run, played on a copy of it: N is known, and nothing after the read asks for
// anything.
QList<TraceStep> TForm1::rowsAhead(const TraceStep &now) const
{
    Run ahead = m_run;
    QList<TraceStep> rows;
    TraceStep previous = now;
    for (int guard = 0; guard < 1000; ++guard) {
        const StepRecord record = ahead.step();
        const TraceStep row = traceStepFrom(record, ahead.state(), &previous);
        if (row.number == 0)
            break;
        rows << row;
        previous = row;
        if (record.outcome == Outcome::Ended)
            break;
    }
    return rows;
}

void TForm1::traceStepUndone()
{
    m_traceModel->removeLast();
    tellStep();
}

namespace {

// What a reader does not read of the current row of a table that has the focus: the names of
// its cells that are out of view (a narrow window), which a reader leaves out of the row.
QString unseenCells(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    const int row = view.currentIndex().row();
    QStringList unseen;
    for (int column = 0; model && row >= 0 && column < model->columnCount(); ++column) {
        const QModelIndex cell = model->index(row, column);
        const QRect at = view.visualRect(cell).translated(view.viewport()->pos());
        const QString name = cell.data(Qt::AccessibleTextRole).toString();
        if (!name.isEmpty() && !at.intersects(view.rect()))
            unseen << name;
    }
    return unseen.join(QStringLiteral(". "));
}

} // namespace

// Told in the window that has the focus, this one or the table's. Where the focus is in the
// table itself, the reader reads the new current row, each cell named by its column: what is
// told then is only what it leaves out, the cells out of view. The end of a run tells the
// result line after its own sentence.
void TForm1::tellStep()
{
    const QList<TraceStep> &rows = m_traceModel->steps();
    QString told = rows.isEmpty() ? QString() : sentence(rows.last());
    QString result;
    if (!rows.isEmpty() && rows.last().step == Step::End) {
        for (auto row = rows.crbegin(); row != rows.crend() && result.isEmpty(); ++row) {
            if (row->step == Step::Result)
                result = printedText(*row);
        }
    }
    QWidget *window = this;
    if (m_traceWindow && QApplication::activeWindow() == m_traceWindow) {
        window = m_traceWindow;
        if (const auto *table = qobject_cast<QAbstractItemView *>(QApplication::focusWidget()))
            told = unseenCells(*table);
    }
    if (!result.isEmpty())
        told = told.isEmpty()                    ? result
               : told.endsWith(QLatin1Char('.')) ? told + QLatin1Char(' ') + result // «...»
                                                 : told + QStringLiteral(". ") + result;
    announce(window, told);
}

void TForm1::toggleTraceWindow()
{
    if (!m_traceWindow) {
        m_traceWindow = new TraceWindow(*this, *m_traceModel, [this] { return designFactor(); });
        connect(m_traceWindow, &TraceWindow::hidden, this, [this] {
#ifdef Q_OS_WASM
            m_zoom->setDesignPart({}); // the whole page the design's again
#endif
            m_zoom->keepWidthFree(0);
            m_zoom->relayFullScreen();
        });
        connect(m_traceWindow, &TraceWindow::rowChosen, this, &TForm1::backToStep);
    }
    if (m_traceWindow->isVisible()) {
        m_traceWindow->close();
        return;
    }
#ifdef Q_OS_WASM
    showTraceInPage();
    return;
#else
    // The zoom leaves the table room beside this window from now on.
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

#ifdef Q_OS_WASM
// A page is this window's whole place, always shown as full screen is: the table takes a part
// of it, as in full screen, and the design fits the rest, side by side on a wide page, one above
// the other on a tall one; each follows every change of the page.
void TForm1::showTraceInPage()
{
    m_traceWindow->showInPage([](QSize page) { return sharePage(page, design::client).table; });
    m_zoom->setDesignPart([](QSize page) { return sharePage(page, design::client).design; });
}
#endif

void TForm1::traceFollowsFullScreen(bool on)
{
    if (!m_traceWindow)
        return;
    if (on && m_traceWindow->isVisible())
        showTraceInFullScreen();
    else if (!on)
        m_traceWindow->leaveMain();
}
