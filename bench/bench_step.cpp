// One step of the loop, handled and painted: DoStep, then what the event loop does next with
// what the step left for it (the update request: painting the changed area into the backing
// store and flushing it). That is the time between a click on Next and the new frame. For
// comparison, the same step followed by grab(), which renders the whole window.
//
// Runs under Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise. Besides Google
// Benchmark's own figures (the mean time per iteration), each benchmark times every single step
// and reports its median, 99th percentile and maximum, per kind of step as well.

#include "benchsupport.h"

#include "bitbtn.h"

#include <QApplication>
#include <QPixmap>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

TForm1 *form = nullptr;

// Every step's time in microseconds, under the key that scripts/bench.sh looks for, over all
// runs of the benchmark.
std::map<std::string, std::vector<double>> stepTimes;

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

enum class Finish { PaintChanged, GrabWindow };
enum class Trigger { DoStep, NextClick };

void runSteps(benchmark::State &state, const std::string &key, Trigger trigger, Finish finish)
{
    bench::LoopCycle cycle(*form);
    std::map<int, std::vector<double>> byKind;
    std::vector<double> &all = stepTimes[key];
    for (auto _ : state) {
        if (!cycle.inLoop()) {
            state.PauseTiming();
            cycle.ensureInLoop();
            state.ResumeTiming();
        }
        const int kind = cycle.nextStep();
        const auto t0 = Clock::now();
        if (trigger == Trigger::NextClick)
            form->bbNext->click();
        else
            TForm1Probe::doStep(*form);
        if (finish == Finish::GrabWindow)
            benchmark::DoNotOptimize(form->grab());
        else
            bench::paintPending();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        all.push_back(us);
        byKind[kind].push_back(us);
    }
    for (const auto &[kind, times] : byKind)
        state.counters["p50_" + std::to_string(kind) + "_us"] = percentile(times, 0.5);
}

void BM_LoopStepPainted(benchmark::State &state)
{
    runSteps(state, "step", Trigger::DoStep, Finish::PaintChanged);
}
void BM_LoopStepGrabbed(benchmark::State &state)
{
    runSteps(state, "step_grab", Trigger::DoStep, Finish::GrabWindow);
}
void BM_NextClickPainted(benchmark::State &state)
{
    runSteps(state, "next_click", Trigger::NextClick, Finish::PaintChanged);
}

BENCHMARK(BM_LoopStepPainted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopStepGrabbed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextClickPainted)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    TForm1 window;
    form = &window;
    bench::showWarmedUp(window);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    for (const auto &[key, times] : stepTimes) {
        if (times.empty())
            continue;
        const double maxUs = *std::max_element(times.begin(), times.end());
        std::printf("%s: %zu steps, median %.1f us, p99 %.1f us, max %.1f us\n", key.c_str(),
                    times.size(), percentile(times, 0.5), percentile(times, 0.99), maxUs);
        bench::printResult((key + "_median_us").c_str(), percentile(times, 0.5));
        bench::printResult((key + "_p99_us").c_str(), percentile(times, 0.99));
        bench::printResult((key + "_max_us").c_str(), maxUs);
    }
    return 0;
}
