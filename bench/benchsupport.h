#pragma once

// The probe also sets the application up as the program does (tests/probe/setup.cpp).
//
// What the benchmarks share beyond the tests' probe (a way into the window's step machine, the
// input box answered without a person): a loop that stays in the loop, the process's memory
// from /proc, and the lines scripts/bench.sh collects.

#include "formprobe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace bench {

// The offscreen platform on the tests' screen (tests/offscreen-screen.json, named by the
// build). Qt's own offscreen screen is 800 x 800, narrower than the window, which would then
// start below its design size and every figure would be of a smaller window.
inline QByteArray offscreenPlatform()
{
    return QByteArrayLiteral("offscreen:configfile=" LOOPDEMO_OFFSCREEN_SCREEN);
}

// The benchmarks run headless unless the caller chose another platform; a bare "offscreen"
// gets the tests' screen too.
inline void useOffscreenUnlessSet()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", offscreenPlatform());
}

// Shows the window and waits until it is exposed. A window that started at another factor than
// its design's ends the benchmark: its figures would not be this window's.
inline void showAtDesignSize(TForm1 &window)
{
    window.show();
    for (int i = 0; i < 100 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
    if (!qFuzzyCompare(window.designFactor(), 1.0)) {
        std::fprintf(stderr,
                     "bench: the window started at factor %.3f, not at its design size (screen "
                     "%dx%d); give the platform a larger screen\n",
                     window.designFactor(), window.screen()->size().width(),
                     window.screen()->size().height());
        std::exit(1);
    }
}

// Everything that a step left for the event loop: layout requests, the window's update request
// and so its paint and flush. This is what the user waits for after a click.
inline void paintPending()
{
    QCoreApplication::sendPostedEvents();
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); -1 when it cannot be read.
inline long procStatusKiB(const char *field)
{
    // Files in /proc have no size, so read them whole rather than line by line until atEnd().
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(key))
            return std::strtol(line.constData() + key.size(), nullptr, 10);
    }
    return -1;
}

// One machine-readable line per figure, which scripts/bench.sh collects into its table.
inline void printResult(const char *key, double value)
{
    std::printf("RESULT %s %.6g\n", key, value);
    std::fflush(stdout);
}

// Keeps the step machine inside the loop: whenever the loop has ended (the next step would
// print the result), it sets n to the largest integer again and performs the real step 2, which
// clears s, so the next step is the loop test of a 31-pass run.
class LoopCycle
{
public:
    explicit LoopCycle(TForm1 &form)
        : m_form(form)
    {
        restart();
    }

    // The next DoStep is a step of the loop: its test or one of its body's three.
    bool inLoop() const
    {
        switch (Step(TForm1Probe::nextStep(m_form))) {
        case Step::Test:
        case Step::Remainder:
        case Step::Prepend:
        case Step::Halve:
            return true;
        default:
            return false;
        }
    }

    // Makes sure the next DoStep is a loop step.
    void ensureInLoop()
    {
        if (!inLoop())
            restart();
    }

    int nextStep() const { return TForm1Probe::nextStep(m_form); }

private:
    void restart()
    {
        TForm1Probe::setN(m_form, INT_MAX);
        TForm1Probe::setNextStep(m_form, int(Step::ClearS));
        TForm1Probe::doStep(m_form);
        paintPending();
    }

    TForm1 &m_form;
};

// Shows the window, waits until it is exposed, and plays a run by hand up to the loop and two
// whole passes of the longest run, so that fonts, glyph caches and the backing store are warm
// before anything is measured. The returned cycle keeps the machine in the loop from there.
inline LoopCycle showWarmedUp(TForm1 &window)
{
    showAtDesignSize(window);

    window.bbStart->click();
    paintPending();
    LoopCycle cycle(window);
    for (int i = 0; i < 2 * 4 * 31; ++i) {
        cycle.ensureInLoop();
        TForm1Probe::doStep(window);
        paintPending();
    }
    return cycle;
}

} // namespace bench
