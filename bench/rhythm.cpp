// The automatic rhythm: Auto is clicked in the real window and the real Timer1 paces the run
// (the input box answered with the largest N, so the run lasts 130 steps). For each automatic
// step it notes when the step starts (Timer1's timer event, seen by an event filter before the
// timer emits its timeout) and when it ends (a slot on the timeout, connected after the
// window's own, so it runs once Timer1Timer has returned); the interval is the time from the
// end of one step to the start of the next, which the window's design sets to one second.
//
// Usage: rhythm [INTERVALS]      (60 unless given; offscreen unless QT_QPA_PLATFORM is set)

#include "benchsupport.h"

#include "bitbtn.h"
#include "timer.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

class RhythmProbe : public QObject
{
public:
    RhythmProbe(TForm1 &form, int intervals)
        : m_form(form)
        , m_wanted(intervals)
    {
        m_clock.start();
        form.Timer1->installEventFilter(this);
        connect(form.Timer1, &QTimer::timeout, this, [this] { stepEnded(); });
        QTimer::singleShot(0, this, [this] {
            m_form.bbAuto->click();
            m_lastEndMs = nowMs();
        });
    }

    std::vector<double> intervalsMs;
    std::vector<double> startsMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form.Timer1 && event->type() == QEvent::Timer) {
            const double t = nowMs();
            intervalsMs.push_back(t - m_lastEndMs);
            startsMs.push_back(t);
            if (TForm1Probe::nextStep(m_form) == 1)
                probe::answerInputBox(QStringLiteral("2147483647"));
        }
        return false;
    }

private:
    double nowMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

    void stepEnded()
    {
        m_lastEndMs = nowMs();
        if (int(intervalsMs.size()) >= m_wanted) {
            m_form.bbStop->click();
            QCoreApplication::quit();
        }
    }

    TForm1 &m_form;
    const int m_wanted;
    QElapsedTimer m_clock;
    double m_lastEndMs = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    const int wanted = argc > 1 ? std::atoi(argv[1]) : 60;

    TForm1 window;
    bench::showAtDesignSize(window);
    RhythmProbe probe(window, wanted);
    app.exec();

    const std::vector<double> &iv = probe.intervalsMs;
    const size_t n = iv.size();
    if (n < 2) {
        std::fprintf(stderr, "rhythm: too few automatic steps\n");
        return 1;
    }
    const double mean = std::accumulate(iv.begin(), iv.end(), 0.0) / double(n);
    // The trend of the interval over the run, by least squares: how much longer (or shorter) the
    // last interval is than the first because of a drift, not of noise.
    double sx = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < n; ++i) {
        sx += double(i);
        sxx += double(i) * double(i);
        sxy += double(i) * (iv[i] - mean);
    }
    const double slope = sxy / (sxx - sx * sx / double(n));
    const double driftMs = slope * double(n - 1);
    const double period = (probe.startsMs.back() - probe.startsMs.front()) / double(n - 1);

    std::printf("%zu intervals from the end of a step to the start of the next:"
                " min %.3f ms, max %.3f ms, mean %.3f ms, trend over the run %+.3f ms;"
                " start to start %.3f ms\n",
                n, *std::min_element(iv.begin(), iv.end()), *std::max_element(iv.begin(), iv.end()),
                mean, driftMs, period);
    bench::printResult("rhythm_intervals", double(n));
    bench::printResult("rhythm_min_ms", *std::min_element(iv.begin(), iv.end()));
    bench::printResult("rhythm_max_ms", *std::max_element(iv.begin(), iv.end()));
    bench::printResult("rhythm_mean_ms", mean);
    bench::printResult("rhythm_drift_ms", driftMs);
    bench::printResult("rhythm_period_ms", period);
    return 0;
}
