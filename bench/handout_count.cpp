// The driver for counting what the printed sheets cost with callgrind: it plays the longest run
// (N = 2147483647, 130 rows) through the window, then makes its handout and its worksheet, each
// inside a function of its own, so that callgrind counts exactly those:
//
//   QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0 valgrind --tool=callgrind
//   --toggle-collect=loopdemo_measured_handout handout_count
//
// (loopdemo_measured_worksheet for the worksheet). The first sheet of a process pays for the
// fonts' first loading too, so each is made twice and the second one is measured; it prints
// the sheets' sizes and the wall time of the measured ones. Given a folder, it writes there the
// sheets and the table's exports too, for a person to look at (scripts/office-check.sh):
//
//   handout_count [DIR [N]]  -> DIR/handout.pdf, worksheet.pdf, table.html, table.csv, table.tsv
//
// for the run of N (2147483647 unless given; the measured figures are for that one).

#include "benchsupport.h"

#include "handout.h"
#include "traceexport.h"
#include "tracemodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

extern "C" __attribute__((noinline)) QByteArray loopdemo_measured_handout(const TraceModel *table)
{
    return handoutPdf(*table);
}

extern "C" __attribute__((noinline)) QByteArray loopdemo_measured_worksheet(const TraceModel *table)
{
    return worksheetPdf(*table);
}

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    TForm1 form;
    const QString entry = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("2147483647");
    if (!probe::play(form, {"Start", "Next=" + entry, "End"}))
        return 1;
    const TraceModel &table = *form.traceModel();
    handoutPdf(table); // the fonts loaded, the caches warm
    QElapsedTimer timer;
    timer.start();
    const QByteArray handout = loopdemo_measured_handout(&table);
    const qint64 handoutNs = timer.nsecsElapsed();
    worksheetPdf(table);
    timer.restart();
    const QByteArray worksheet = loopdemo_measured_worksheet(&table);
    const qint64 worksheetNs = timer.nsecsElapsed();
    std::printf("rows: %d\nhandout: %lld bytes, %.1f ms\nworksheet: %lld bytes, %.1f ms\n",
                int(table.rowCount()), qlonglong(handout.size()), double(handoutNs) / 1e6,
                qlonglong(worksheet.size()), double(worksheetNs) / 1e6);
    if (argc > 1) {
        const QDir dir(QString::fromLocal8Bit(argv[1]));
        const std::pair<const char *, QByteArray> files[] = {
            {"handout.pdf", handout},
            {"worksheet.pdf", worksheet},
            {"table.html", traceAsHtml(table).toUtf8()},
            {"table.csv", traceAsCsv(table)},
            {"table.tsv", traceAsTsv(table).toUtf8()}};
        for (const auto &[name, bytes] : files) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 1;
        }
    }
    return 0;
}
