// The long soak: thousands of whole runs through the real window under the offscreen platform,
// half stepped by Next, half by Auto and timer ticks, each N answered in the real input box.
// Every run's screen is checked against three lines computed here from the value the entry was
// made from; resident memory after a warm-up and at the end must not have grown by 1 MiB.
//
// Usage: soak [runs] [seed]   (defaults: 10000 runs, seed 1). Exits 1 on the first mismatch,
// on memory growth, or when a run hangs.

#include "benchsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QPointer>

#include <malloc.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

const QString prompt = QStringLiteral("Введите N: ");
const QString inputError = QStringLiteral("Ошибка ввода...");
const QString finished = QStringLiteral("Программа закончена...");

constexpr int warmUpRuns = 100;
constexpr long maxGrowthKiB = 1024;
constexpr unsigned hangSeconds = 30; // a whole run takes milliseconds
constexpr int maxSteps = 6 + 4 * 32; // more than the longest run, 31 passes of the loop

using probe::Answer;
using probe::answerName;

// One run's plan: what is typed into the box, how the box is answered, and what follows.
struct Plan {
    QString entry;
    Answer how = Answer::ClickOk;
    bool accepted = false; // the entry is a number and the box is confirmed
    qint32 value = 0;      // meaningful when accepted
};

// Answers every input box that comes up, as the plan of the current run says: types the entry
// into the box's edit key by key, then confirms or dismisses the box.
class BoxAnswerer : public QObject
{
public:
    const Plan *plan = nullptr;
    int boxesAnswered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QInputDialog *>(watched)) {
                // Shown, but its exec() loop has not started yet: answer from inside it.
                QMetaObject::invokeMethod(
                    this, [this, box = QPointer<QInputDialog>(box)] { answer(box); },
                    Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void answer(QInputDialog *box)
    {
        if (!box || QApplication::activeModalWidget() != box || !plan)
            return;
        ++boxesAnswered;
        probe::answerBox(box, plan->entry, plan->how);
    }
};

// The binary digits of n as the demonstrated program builds them: none for n <= 0.
QString binaryOf(qint32 n)
{
    QString digits;
    for (std::uint32_t u = n > 0 ? std::uint32_t(n) : 0; u != 0; u >>= 1)
        digits.prepend(QLatin1Char((u & 1) ? '1' : '0'));
    return digits;
}

// Steps in a whole run: 0, 1, 2, four per pass of the loop, then 30, 40, 70; a failed read
// ends the run in step 1.
int stepsOf(const Plan &plan)
{
    return plan.accepted ? 6 + 4 * int(binaryOf(plan.value).size()) : 2;
}

QStringList expectedScreen(const Plan &plan)
{
    if (!plan.accepted)
        return {prompt, inputError, finished};
    return {prompt + plan.entry, QStringLiteral("В двоичной  = ") + binaryOf(plan.value), finished};
}

// Entries, made from the values they stand for, in every form the input box accepts, and
// entries that it must refuse.
class Planner
{
public:
    explicit Planner(unsigned seed)
        : rng(seed)
    {}

    Plan next()
    {
        const int kind = pick(100);
        if (kind < 10)
            return badEntry();
        if (kind < 16)
            return dismissed();
        return goodEntry(value());
    }

private:
    std::mt19937 rng;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(int percent) { return pick(100) < percent; }

    qint32 value()
    {
        static constexpr qint32 special[] = {0,
                                             1,
                                             -1,
                                             2,
                                             6,
                                             13,
                                             255,
                                             1 << 30,
                                             std::numeric_limits<qint32>::max(),
                                             std::numeric_limits<qint32>::max() - 1,
                                             std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::min() + 1};
        const int kind = pick(10);
        if (kind == 0)
            return special[pick(int(std::size(special)))];
        if (kind < 4) // the whole range, negatives as often as positives
            return qint32(std::uint32_t(rng()));
        if (kind < 8) { // every number of loop passes, 1 to 31, equally often
            const int bits = 1 + pick(31);
            const std::uint32_t top = 1u << (bits - 1);
            return qint32(top | (std::uint32_t(rng()) & (top - 1)));
        }
        return std::uniform_int_distribution<qint32>(-1000, 1000)(rng);
    }

    QString blanks() { return chance(20) ? QString(1 + pick(3), QLatin1Char(' ')) : QString(); }

    Plan goodEntry(qint32 v)
    {
        Plan plan;
        plan.accepted = true;
        plan.value = v;
        plan.how = chance(50) ? Answer::ClickOk : Answer::PressEnter;
        plan.entry = blanks();
        if (chance(70)) {
            if (v >= 0 && chance(10))
                plan.entry += QLatin1Char('+');
            else if (v < 0)
                plan.entry += QLatin1Char('-');
            if (chance(10))
                plan.entry += QString(1 + pick(3), QLatin1Char('0'));
            // The magnitude, without the sign; -2147483648 has no positive twin in 32 bits.
            const qint64 magnitude = v < 0 ? -qint64(v) : qint64(v);
            plan.entry += QString::number(magnitude);
            return plan;
        }
        // Hexadecimal: a 32-bit pattern, negated when a minus stands before it.
        const bool minus = chance(25);
        std::uint32_t pattern = minus ? 0u - std::uint32_t(v) : std::uint32_t(v);
        if (minus)
            plan.entry += QLatin1Char('-');
        else if (chance(10))
            plan.entry += QLatin1Char('+');
        static const char *const prefixes[] = {"$", "x", "X", "0x", "0X"};
        plan.entry += QLatin1String(prefixes[pick(5)]);
        if (chance(15))
            plan.entry += QString(1 + pick(4), QLatin1Char('0'));
        QString digits = QString::number(pattern, 16);
        plan.entry += chance(50) ? digits.toUpper() : digits;
        return plan;
    }

    Plan badEntry()
    {
        static const char *const bad[] = {
            "",    " ",    "12 ",  "1 2",         "abc",         "1a",         "--1",
            "+-1", "-+1",  "+",    "-",           "$",           "x",          "0x",
            "0X",  "0x-1", "$G",   "$ FF",        "1.5",         "1e3",        "2147483648",
            "1,0", "0b1",  "#FF",  "-2147483649", "99999999999", "$123456789", "0x100000000",
            "- 1", "++1",  "0xx1",
        };
        Plan plan;
        plan.how = chance(50) ? Answer::ClickOk : Answer::PressEnter;
        if (chance(70)) {
            plan.entry = QLatin1String(bad[pick(int(std::size(bad)))]);
        } else {
            // Just out of range, on either side.
            const qint64 beyond = std::uniform_int_distribution<qint64>(1, 1'000'000)(rng);
            plan.entry = chance(50) ? QString::number(qint64(INT32_MAX) + beyond)
                                    : QString::number(qint64(INT32_MIN) - beyond);
        }
        return plan;
    }

    // Cancel, Escape or closing the box: the entry typed before it, good or not, is dropped.
    Plan dismissed()
    {
        static constexpr Answer ways[] = {Answer::ClickCancel, Answer::PressEscape,
                                          Answer::CloseBox};
        Plan plan;
        plan.how = ways[pick(3)];
        if (chance(50))
            plan.entry = QString::number(value());
        return plan;
    }
};

// What the window holds once pending events have run, less the heap that glibc has freed but
// not yet handed back to the system.
long settledResidentKiB()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    malloc_trim(0);
    return bench::procStatusKiB("VmRSS");
}

bool isStopped(const TForm1 &form)
{
    return form.bbStart->isEnabled() && form.bbAuto->isEnabled() && !form.bbNext->isEnabled() &&
           !form.bbStop->isEnabled() && !form.bbPauseAuto->isEnabled() && !form.Timer1->enabled();
}

int run; // the run in progress, for the hang report

void onHang(int)
{
    // Only async-signal-safe calls here: the digits are made by hand.
    char digits[12];
    int n = 0;
    for (unsigned v = unsigned(run); n == 0 || v != 0; v /= 10)
        digits[n++] = char('0' + v % 10);
    char text[64] = "soak: no progress for a long while in run ";
    size_t length = sizeof "soak: no progress for a long while in run " - 1;
    while (n > 0)
        text[length++] = digits[--n];
    text[length++] = '\n';
    (void)!write(STDERR_FILENO, text, length);
    _exit(1);
}

// Plays one whole run, stepping by Next or by timer ticks, and returns the steps performed,
// or -1 when a step left the run in a state it must not be in.
int playRun(TForm1 &form, bool byTimer, QString &why)
{
    int steps = 1;
    if (byTimer) {
        form.bbAuto->click();
        // Every step but the last leaves the timer armed for the next one; a tick stands for
        // the interval having passed.
        while (!isStopped(form) && steps <= maxSteps) {
            if (!form.Timer1->enabled()) {
                why = QStringLiteral("timer not armed after step %1").arg(steps);
                return -1;
            }
            form.Timer1Timer(form.Timer1);
            ++steps;
        }
    } else {
        form.bbStart->click();
        while (!isStopped(form) && steps <= maxSteps) {
            if (!form.bbNext->isEnabled() || form.Timer1->enabled()) {
                why = QStringLiteral("Next disabled or timer armed after step %1").arg(steps);
                return -1;
            }
            form.bbNext->click();
            ++steps;
        }
    }
    return steps;
}

} // namespace

int main(int argc, char *argv[])
{
    // Always headless: the soak is not for watching.
    qputenv("QT_QPA_PLATFORM", bench::offscreenPlatform());
    qputenv("QT_QPA_PLATFORMTHEME", "");
    QApplication app(argc, argv);

    const int runs = argc > 1 ? std::atoi(argv[1]) : 10000;
    const unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : 1u;
    if (runs <= warmUpRuns) {
        std::fprintf(stderr, "usage: soak [runs > %d] [seed]\n", warmUpRuns);
        return 2;
    }

    TForm1 form;
    bench::showAtDesignSize(form);
    BoxAnswerer answerer;
    app.installEventFilter(&answerer);
    Planner planner(seed);
    std::signal(SIGALRM, onHang);

    long rssBefore = -1;
    long long totalSteps = 0;
    int failures = 0;
    QElapsedTimer clock;
    clock.start();

    for (run = 1; run <= runs; ++run) {
        const Plan plan = planner.next();
        const bool byTimer = run % 2 == 0;
        answerer.plan = &plan;
        const int boxesBefore = answerer.boxesAnswered;
        failures += plan.accepted ? 0 : 1;

        alarm(hangSeconds);
        QString why;
        const int steps = playRun(form, byTimer, why);
        alarm(0);
        QCoreApplication::processEvents(); // let the window paint where the run ended
        totalSteps += steps > 0 ? steps : 0;

        const QStringList screen = probe::screenLines(form);
        const QStringList expected = expectedScreen(plan);
        if (why.isEmpty() && answerer.boxesAnswered != boxesBefore + 1)
            why = QStringLiteral("the input box came up %1 times")
                      .arg(answerer.boxesAnswered - boxesBefore);
        if (why.isEmpty() && steps != stepsOf(plan))
            why = QStringLiteral("%1 steps, expected %2").arg(steps).arg(stepsOf(plan));
        if (why.isEmpty() && screen != expected)
            why = QStringLiteral("the screen differs");
        for (const Panel *cell : {form.z_n, form.z_a, form.z_s}) {
            if (why.isEmpty() && cell->caption() != QStringLiteral("?!"))
                why = QStringLiteral("cell %1 shows \"%2\" after the run")
                          .arg(cell->objectName(), cell->caption());
        }
        if (!why.isEmpty()) {
            std::fprintf(stderr,
                         "soak: run %d (%s, entry \"%s\", %s) failed: %s\n"
                         "  expected: \"%s\"\n  screen:   \"%s\"\n",
                         run, byTimer ? "by timer" : "by Next", qPrintable(plan.entry),
                         answerName(plan.how), qPrintable(why),
                         qPrintable(expected.join(QStringLiteral("\" | \""))),
                         qPrintable(screen.join(QStringLiteral("\" | \""))));
            return 1;
        }

        if (run == warmUpRuns)
            rssBefore = settledResidentKiB();
    }
    const long rssAfter = settledResidentKiB();
    const long growth = rssAfter - rssBefore;
    const double seconds = double(clock.elapsed()) / 1000.0;

    std::printf("soak: %d runs (%d by Next, %d by timer), %lld steps, %d failures injected, "
                "RSS %ld KiB after %d runs, %ld KiB after %d, growth %ld KiB, %.1f s\n",
                runs, runs - runs / 2, runs / 2, totalSteps, failures, rssBefore, warmUpRuns,
                rssAfter, runs, growth, seconds);
    std::fflush(stdout);
    if (rssBefore < 0 || rssAfter < 0) {
        std::fprintf(stderr, "soak: could not read VmRSS from /proc/self/status\n");
        return 1;
    }
    if (growth >= maxGrowthKiB) {
        std::fprintf(stderr, "soak: resident memory grew by %ld KiB (limit %ld KiB)\n", growth,
                     maxGrowthKiB);
        return 1;
    }
    return 0;
}
