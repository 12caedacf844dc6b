// The driver for counting instructions per loop step with callgrind: it warms the window up,
// then performs STEPS loop steps, each one DoStep followed by the paint that the event loop does
// next (or, with "grab", by grab() of the whole window). Every timed step runs inside
// loopdemo_measured_step, so callgrind counts exactly those:
//
//   QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0 valgrind --tool=callgrind
//   --toggle-collect=loopdemo_measured_step step_count 2000
//
// and the total instruction count divided by STEPS is the figure. Instruction counts do not
// depend on the machine's load; with Qt's hash seed fixed, two runs agree within a few
// hundredths of a per cent (what is left differs in malloc's own bookkeeping).

#include "benchsupport.h"

#include "bitbtn.h"

#include <QApplication>
#include <QPixmap>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" __attribute__((noinline)) void loopdemo_measured_step(TForm1 *form, bool grab)
{
    TForm1Probe::doStep(*form);
    if (grab) {
        const QPixmap frame = form->grab();
        asm volatile("" : : "r"(&frame) : "memory");
    } else {
        bench::paintPending();
    }
}

int main(int argc, char *argv[])
{
    bench::useOffscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: step_count STEPS [grab]\n");
        return 2;
    }
    const int steps = std::atoi(argv[1]);
    const bool grab = argc > 2 && std::strcmp(argv[2], "grab") == 0;

    TForm1 window;
    bench::LoopCycle cycle = bench::showWarmedUp(window);

    for (int i = 0; i < steps; ++i) {
        cycle.ensureInLoop();
        loopdemo_measured_step(&window, grab);
    }
    bench::printResult(grab ? "callgrind_grab_steps" : "callgrind_steps", steps);
    return 0;
}
