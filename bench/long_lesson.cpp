// A long lesson in one process: whole runs by hand (Start, then Next until the run stops, the
// input box answered each time), N spread over the range of the demonstrated program's
// integers, every step painted by the event loop as it would be on screen. After a warm-up it
// reads the resident memory, performs STEPS steps (100,000 unless given) and reads it again.
// The screen is cleared by every run, so a window that keeps no history ends where it began.
//
// Usage: long_lesson [STEPS]     (offscreen unless QT_QPA_PLATFORM says otherwise)

#include "benchsupport.h"

#include "bitbtn.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr long warmUpSteps = 5000;

// In-use bytes of the heap by glibc's own count, which fragmentation does not inflate.
double heapInUseKiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / 1024.0;
}

class Lesson : public QObject
{
public:
    Lesson(TForm1 &form, long steps)
        : m_form(form)
        , m_steps(steps)
    {
        m_tick.setInterval(0);
        connect(&m_tick, &QTimer::timeout, this, [this] { step(); });
        m_tick.start();
    }

    double rssBeforeKiB = 0, rssAfterKiB = 0, heapBeforeKiB = 0, heapAfterKiB = 0;
    long runs = 0;
    double seconds = 0;

private:
    // N with a bit length spread evenly over 1 to 31, so that short runs and the 31-pass ones
    // come alike; one run in sixteen has an N of zero or below, which skips the loop.
    QString nextEntry()
    {
        m_random ^= m_random << 13;
        m_random ^= m_random >> 7;
        m_random ^= m_random << 17;
        const int bits = int(m_random % 31) + 1;
        const qint64 low = qint64(1) << (bits - 1);
        qint64 n = low + qint64((m_random >> 8) % std::uint64_t(low));
        if ((m_random >> 40) % 16 == 0)
            n = -n + 1;
        return QString::number(n);
    }

    bool stopped() const { return m_form.bbStart->isEnabled(); }

    void step()
    {
        // The tick goes on inside the input box's own event loop; a person cannot click there.
        if (QApplication::activeModalWidget())
            return;
        if (m_done == warmUpSteps) {
            rssBeforeKiB = double(bench::procStatusKiB("VmRSS"));
            heapBeforeKiB = heapInUseKiB();
            m_clock.start();
        }
        const long measured = m_done - warmUpSteps;
        if (measured > 0 && measured % 20000 == 0) {
            std::printf("after %6ld steps: VmRSS %.0f KiB, heap in use %.0f KiB\n", measured,
                        double(bench::procStatusKiB("VmRSS")), heapInUseKiB());
            std::fflush(stdout);
        }
        if (measured == m_steps) {
            rssAfterKiB = double(bench::procStatusKiB("VmRSS"));
            heapAfterKiB = heapInUseKiB();
            seconds = double(m_clock.nsecsElapsed()) / 1e9;
            m_tick.stop();
            QCoreApplication::quit();
            return;
        }

        if (stopped()) {
            if (measured >= 0)
                ++runs;
            m_form.bbStart->click();
        } else {
            if (TForm1Probe::nextStep(m_form) == 1)
                probe::answerInputBox(nextEntry());
            m_form.bbNext->click();
        }
        ++m_done;
    }

    TForm1 &m_form;
    const long m_steps;
    long m_done = 0;
    std::uint64_t m_random = 0x9e3779b97f4a7c15ULL;
    QTimer m_tick;
    QElapsedTimer m_clock;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const long steps = argc > 1 ? std::atol(argv[1]) : 100000;

    TForm1 window;
    bench::showAtDesignSize(window);
    Lesson lesson(window, steps);
    app.exec();

    const double growth = lesson.rssAfterKiB - lesson.rssBeforeKiB;
    std::printf("%ld steps in %ld runs, %.1f s: VmRSS %.0f -> %.0f KiB (%+.0f KiB), heap in use "
                "%.0f -> %.0f KiB (%+.0f KiB)\n",
                steps, lesson.runs, lesson.seconds, lesson.rssBeforeKiB, lesson.rssAfterKiB, growth,
                lesson.heapBeforeKiB, lesson.heapAfterKiB,
                lesson.heapAfterKiB - lesson.heapBeforeKiB);
    // Nothing of the past runs may stay behind in the screen: its lines are those of the last
    // run alone, and it keeps no undo history.
    const QTextDocument *screen = window.mOut->document();
    std::printf("lines on the screen at the end: %d; its undo history is %s (%d steps kept)\n",
                screen->blockCount(), screen->isUndoRedoEnabled() ? "on" : "off",
                screen->availableUndoSteps());
    bench::printResult("lesson_steps", double(steps));
    bench::printResult("lesson_runs", double(lesson.runs));
    bench::printResult("lesson_rss_growth_kib", growth);
    bench::printResult("lesson_heap_growth_kib", lesson.heapAfterKiB - lesson.heapBeforeKiB);
    return 0;
}
