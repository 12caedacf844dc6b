// The driver for counting instructions with callgrind where the trace table is concerned: the
// steps of the longest run (N = 2147483647, 130 rows) with the table open, closed after being
// opened, or never opened, and the opening of the table on a run that has its rows already.
// Only what runs inside loopdemo_measured_step is counted (--toggle-collect), as in
// step_count.cpp:
//
//   QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0 setarch -R valgrind --tool=callgrind
//   --toggle-collect=loopdemo_measured_step trace_step_count open 124 4
//
// MODE FROM COUNT: the table "open", "closed" (opened and closed before the run) or "never"
// opened; the run is played by hand to the row before FROM, then the COUNT steps that make rows
// FROM, FROM + 1, ... are counted, each DoStep and the paint the event loop does next. Row 4 + 4p
// is the test of pass p + 1, so "8 4" is the second pass and "124 4" the 31st, the last.
// "opening ROWS": the run is played to ROWS rows with the table never opened, then F12's
// opening is counted, up to its first frame painted: the window made, its faces loaded at their
// size for the first time, every row measured. "reopening ROWS": the same for a table opened
// and closed before the run, whose window and faces are there already.
// "pictures DIR": no count; the table's window as flushed to the screen and as a fresh paint
// draws it, at rows 10, 11, 40 and 130 of the longest run played with the table open, then
// opened on 130 rows, and at 150 %, written to DIR as PNGs, for comparing two builds pixel by
// pixel (compare -metric AE), as grab_states does for the main window.

#include "benchsupport.h"

#include "bitbtn.h"
#include "tracemodel.h"
#include "tracetable.h"
#include "tracewindow.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Everything the window system and the event loop have for the windows: an expose, layouts,
// paints and flushes.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    bench::paintPending();
}

int rows(const TForm1 &form)
{
    return form.traceModel()->rowCount();
}

// One step by hand; the read step's box is answered with the largest integer.
void step(TForm1 &form)
{
    if (TForm1Probe::nextStep(form) == int(Step::ReadN)) {
        probe::BoxAnswer box(QStringLiteral("2147483647"));
        TForm1Probe::doStep(form);
    } else {
        TForm1Probe::doStep(form);
    }
}

// The table's window as flushed and as painted afresh, to DIR/NAME-screen.png and -fresh.png.
bool writePictures(TForm1 &form, const QString &dir, const QString &name)
{
    settle();
    QWidget *table = form.traceWindow();
    if (!table || !table->isVisible())
        return false;
    const QImage screen = table->screen()->grabWindow(table->winId()).toImage();
    const QImage fresh = table->grab().toImage();
    const QString base = QDir(dir).filePath(name);
    std::printf("%s\n", qPrintable(name));
    return screen.save(base + QStringLiteral("-screen.png")) &&
           fresh.save(base + QStringLiteral("-fresh.png"));
}

int pictures(TForm1 &form, const QString &dir)
{
    QDir().mkpath(dir);
    form.toggleTraceWindow();
    settle();
    form.bbStart->click();
    settle();
    bool written = true;
    while (!form.bbStart->isEnabled()) {
        step(form);
        settle();
        const int now = rows(form);
        if (now == 10 || now == 11 || now == 40 || now == 130)
            written = writePictures(form, dir, QStringLiteral("row%1").arg(now)) && written;
    }
    form.toggleTraceWindow();
    settle();
    form.toggleTraceWindow();
    written = writePictures(form, dir, QStringLiteral("reopened")) && written;
    probe::pressKey(form, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    probe::pressKey(form, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    written = writePictures(form, dir, QStringLiteral("zoom150")) && written;
    return written ? 0 : 1;
}

// The table's columns' widths, its row numbers' width and its cells' room, while it is open.
QList<int> tableGeometry(TForm1 &form)
{
    const TraceWindow *w = form.traceWindow();
    const auto *table = w ? w->findChild<const TraceTable *>() : nullptr;
    if (!table || !table->isVisible())
        return {};
    QList<int> geometry = {table->verticalHeader()->width(), table->viewport()->width(),
                           table->viewport()->height()};
    for (int c = 0; c < table->model()->columnCount(); ++c)
        geometry << table->columnWidth(c);
    return geometry;
}

} // namespace

extern "C" __attribute__((noinline)) void loopdemo_measured_step(TForm1 *form, bool opening)
{
    if (opening) {
        form->toggleTraceWindow();
        settle();
    } else {
        TForm1Probe::doStep(*form);
        bench::paintPending();
    }
}

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: trace_step_count open|closed|never FROM COUNT\n"
                             "       trace_step_count opening|reopening ROWS\n"
                             "       trace_step_count pictures DIR\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    const int from = std::atoi(argv[2]);
    const int count = argc > 3 ? std::atoi(argv[3]) : 0;
    const bool opening = mode == "opening" || mode == "reopening";

    TForm1 window;
    bench::showAtDesignSize(window);
    if (mode == "pictures")
        return pictures(window, QString::fromLocal8Bit(argv[2]));
    if (mode == "open" || mode == "closed" || mode == "reopening") {
        window.toggleTraceWindow();
        settle();
        if (mode != "open") {
            window.toggleTraceWindow();
            settle();
        }
    }
    // A short run first, so that fonts and caches are warm, then the longest.
    window.bbStart->click();
    settle();
    for (int guard = 0; !window.bbStart->isEnabled() && guard < 200; ++guard) {
        step(window);
        settle();
    }
    window.bbStart->click();
    settle();
    const int before = opening ? from : from - 1;
    while (rows(window) < before && !window.bbStart->isEnabled()) {
        step(window);
        settle();
    }
    if (rows(window) != before) {
        std::fprintf(stderr, "trace_step_count: the run has %d rows, not %d\n", rows(window),
                     before);
        return 1;
    }
    if (opening) {
        loopdemo_measured_step(&window, true);
        bench::printResult("trace_opening_rows", rows(window));
        return window.traceWindow() && window.traceWindow()->isVisible() ? 0 : 1;
    }
    for (int i = 0; i < count; ++i) {
        if (TForm1Probe::nextStep(window) == int(Step::ReadN) || window.bbStart->isEnabled()) {
            std::fprintf(stderr, "trace_step_count: row %d is no step by hand\n", rows(window));
            return 1;
        }
        const QList<int> geometry = tableGeometry(window);
        loopdemo_measured_step(&window, false);
        // The steps that widened a column, the row numbers or let a scroll bar come, which
        // repaint what moved: "RELAID row".
        if (!geometry.isEmpty() && tableGeometry(window) != geometry)
            std::printf("RELAID %d\n", rows(window));
    }
    bench::printResult("trace_steps", count);
    return 0;
}
