// The run as data, without a window: the step machine's records, whole runs for every N, bad
// entries, step back and the cells' pasts. Links Qt Core and the core alone.

#include "run.h"
#include "runtable.h"

#include <QTest>

struct RunProbe {
    static void setNextStep(Run &run, int step) { run.m_state.NextStep = step; }
    static void setN(Run &run, qint32 n) { run.m_state.x_n = n; }
};

namespace {

const QString prompt = QStringLiteral("Введите N: ");
const QString finished = QStringLiteral("Программа закончена...");
const QString badEntryLine = QStringLiteral("Ошибка ввода...");

QString result(const QString &s)
{
    return QStringLiteral("В двоичной  = ") + s;
}

// Plays one step, answering the read step with entry; returns the record of the whole step.
StepRecord playStep(Run &run, const QString &entry)
{
    StepRecord record = run.step();
    if (record.outcome == Outcome::NeedsN)
        record = run.enterN(entry);
    if (record.outcome == Outcome::Ended || record.outcome == Outcome::Failed)
        run.stop();
    return record;
}

// Plays a whole run from Start; returns the steps taken.
QList<int> playRun(Run &run, const QString &entry, bool automatic = false)
{
    QList<int> steps;
    run.start(automatic);
    for (int guard = 0; guard < 200; ++guard) {
        const StepRecord record = playStep(run, entry);
        if (!record.step)
            break;
        steps << int(*record.step);
        if (run.state().phase == Phase::Stopped)
            break;
    }
    return steps;
}

} // namespace

class tst_Run : public QObject
{
    Q_OBJECT

private slots:
    void startsStopped();
    void recordsOfARun();
    void wholeRuns_data();
    void wholeRuns();
    void badEntry_data();
    void badEntry();
    void noStepForOtherNumbers_data();
    void noStepForOtherNumbers();
    void readStepWaitsForN();
    void runControl();
    void stepBackRestoresEachStep_data();
    void stepBackRestoresEachStep();
    void stepBackOnlyByHand();
    void cellPasts();
};

void tst_Run::startsStopped()
{
    const Run run;
    const RunState &s = run.state();
    QCOMPARE(s.NextStep, 0);
    QVERIFY(!s.Auto);
    QCOMPARE(s.phase, Phase::Stopped);
    QCOMPARE(s.lastEnd, RunEnd::NotYet);
    for (Cell cell : allCells)
        QCOMPARE(s.cell(cell), (CellView{QStringLiteral("?!"), CellMark::Idle}));
    QVERIFY(s.screen.isEmpty());
    QVERIFY(!run.canStepBack());
}

// Every record of the run for N = 6: what each step read, wrote (with the values before and
// after), tested and printed, in the order the program takes them.
void tst_Run::recordsOfARun()
{
    struct Expected {
        Step step;
        int line;
        QList<Cell> read;
        QList<CellWrite> written;
        QList<Cell> idled;
        std::optional<bool> condition;
        std::optional<Printed> printed;
    };
    using C = Cell;
    const auto w = [](Cell c, const char *from, const char *to) {
        return CellWrite{c, QString::fromUtf8(from), QString::fromUtf8(to)};
    };
    const QList<Expected> trace = {
        {Step::Prompt, 7, {}, {}, {}, {}, Printed{true, prompt, false}},
        {Step::ReadN, 8, {}, {w(C::N, "0", "6")}, {}, {}, Printed{false, "6", true}},
        {Step::ClearS, 9, {}, {w(C::S, "101", "")}, {C::N}, {}, {}},
        {Step::Test, 10, {C::N}, {}, {C::S}, true, {}},
        {Step::Remainder, 12, {C::N}, {w(C::A, "1", "0")}, {}, {}, {}},
        {Step::Prepend, 13, {C::A}, {w(C::S, "", "0")}, {C::N}, {}, {}},
        {Step::Halve, 14, {}, {w(C::N, "6", "3")}, {C::S, C::A}, {}, {}},
        {Step::Test, 10, {C::N}, {}, {C::S}, true, {}},
        {Step::Remainder, 12, {C::N}, {w(C::A, "0", "1")}, {}, {}, {}},
        {Step::Prepend, 13, {C::A}, {w(C::S, "0", "10")}, {C::N}, {}, {}},
        {Step::Halve, 14, {}, {w(C::N, "3", "1")}, {C::S, C::A}, {}, {}},
        {Step::Test, 10, {C::N}, {}, {C::S}, true, {}},
        {Step::Remainder, 12, {C::N}, {w(C::A, "1", "1")}, {}, {}, {}},
        {Step::Prepend, 13, {C::A}, {w(C::S, "10", "110")}, {C::N}, {}, {}},
        {Step::Halve, 14, {}, {w(C::N, "1", "0")}, {C::S, C::A}, {}, {}},
        {Step::Test, 10, {C::N}, {}, {C::S}, false, {}},
        {Step::Result, 16, {C::S}, {}, {C::N}, {}, Printed{false, result("110"), false}},
        {Step::End, 0, {}, {}, {}, {}, {}},
    };

    // A former run left its values behind: the records tell them as the old values.
    Run run;
    playRun(run, QStringLiteral("5"));
    run.start(false);
    int i = 0;
    for (const Expected &e : trace) {
        qInfo("step %d", i++);
        const StepRecord r = playStep(run, QStringLiteral("6"));
        QCOMPARE(r.step, e.step);
        QCOMPARE(r.line, e.line);
        QCOMPARE(r.read, e.read);
        QCOMPARE(r.written, e.written);
        QCOMPARE(r.idled, e.idled);
        QCOMPARE(r.condition, e.condition);
        QCOMPARE(r.printed, e.printed);
        QCOMPARE(r.outcome, e.step == Step::End ? Outcome::Ended : Outcome::Continues);
        QCOMPARE(r.coloured.has_value(), e.step == Step::Test || e.step == Step::Result);
        if (e.step == Step::ReadN)
            QCOMPARE(r.entry, QStringLiteral("6"));
    }
    QCOMPARE(run.state().phase, Phase::Stopped);
    QCOMPARE(run.state().lastEnd, RunEnd::Finished);
    QCOMPARE(run.state().screen, QStringList({prompt + "6", result("110"), finished}));
    QCOMPARE(run.state().x_n, 0);
    QCOMPARE(run.state().x_a, 1);
    QCOMPARE(run.state().x_s, QStringLiteral("110"));
}

void tst_Run::wholeRuns_data()
{
    probe::addWholeRunRows();
}

// A whole run, by hand and then on the timer, in one run object: the steps, the screen and the
// end state are the table's whichever way it goes.
void tst_Run::wholeRuns()
{
    QFETCH(QString, entry);
    QFETCH(QString, shownN);
    QFETCH(QList<int>, steps);
    QFETCH(QString, binary);

    Run run;
    for (bool automatic : {false, true}) {
        qInfo(automatic ? "automatic" : "by hand");
        run.start(automatic);
        playStep(run, entry);
        playStep(run, entry);
        QCOMPARE(run.state().cell(Cell::N).caption, shownN);
        QCOMPARE(run.state().cell(Cell::N).mark, CellMark::Written);
        // The screen echoes the entry exactly as typed, not the converted number.
        QCOMPARE(run.state().screen, QStringList({prompt + entry}));
        run.stop();

        QCOMPARE(playRun(run, entry, automatic), steps);
        QCOMPARE(run.state().screen, QStringList({prompt + entry, result(binary), finished}));
        QCOMPARE(run.state().x_s, binary);
        QCOMPARE(run.state().phase, Phase::Stopped);
        QCOMPARE(run.state().lastEnd, RunEnd::Finished);
        QVERIFY(!run.state().Auto);
    }
}

void tst_Run::badEntry_data()
{
    QTest::addColumn<QString>("entry");

    QTest::newRow("empty entry, as after Cancel") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digits then a letter") << "12a";
    QTest::newRow("trailing blank") << "5 ";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("leading tab") << "\t5";
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0663");
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("two minus signs") << "--1";
    QTest::newRow("nine significant hex digits") << "$123456789";
    QTest::newRow("one past the largest") << "2147483648";
    QTest::newRow("one below the smallest") << "-2147483649";
    QTest::newRow("255 digits") << QString(255, QLatin1Char('9'));
    QTest::newRow("decimal point") << "1.5";
}

// A bad entry ends the run at once: the error line and then the stop line, the prompt without an
// answer, n as it was, and the next run starts normally.
void tst_Run::badEntry()
{
    QFETCH(QString, entry);

    Run run;
    RunProbe::setN(run, 12345);
    for (bool automatic : {false, true}) {
        qInfo(automatic ? "automatic" : "by hand");
        run.start(automatic);
        QCOMPARE(run.step().outcome, Outcome::Continues);
        QCOMPARE(run.step().outcome, Outcome::NeedsN);
        const StepRecord r = run.enterN(entry);
        QCOMPARE(r.outcome, Outcome::Failed);
        QCOMPARE(r.entry, entry);
        QVERIFY(r.written.isEmpty());
        QCOMPARE(r.printed, (Printed{false, badEntryLine, false}));
        QCOMPARE(run.state().phase, Phase::Failed);
        QCOMPARE(run.stop(), finished);
        QCOMPARE(run.state().lastEnd, RunEnd::BadEntry);
        QCOMPARE(run.state().screen, QStringList({prompt, badEntryLine, finished}));
        QCOMPARE(run.state().x_n, 12345);
        QCOMPARE(run.state().NextStep, 0);
        QVERIFY(!run.state().Auto);
        QCOMPARE(run.state().cell(Cell::N).caption, QStringLiteral("?!"));
    }
    QCOMPARE(playRun(run, QStringLiteral("2")), probe::runSteps(2));
}

void tst_Run::noStepForOtherNumbers_data()
{
    QTest::addColumn<int>("number");
    for (int n : {-1, 3, 5, 11, 50, 69, 71, 100, INT_MIN, INT_MAX})
        QTest::addRow("%d", n) << n;
}

// A NextStep that names no step: the step does nothing at all, by hand or automatically.
void tst_Run::noStepForOtherNumbers()
{
    QFETCH(int, number);
    QVERIFY(!stepFromNumber(number));
    for (bool automatic : {false, true}) {
        Run run;
        playRun(run, QStringLiteral("3"));
        run.start(automatic);
        playStep(run, QStringLiteral("3"));
        RunProbe::setNextStep(run, number);
        const RunState before = run.state();
        const qsizetype behind = run.stepsBehind();
        const StepRecord r = run.step();
        QCOMPARE(r.outcome, Outcome::Nothing);
        QVERIFY(!r.step);
        QVERIFY(run.state() == before);
        QCOMPARE(run.stepsBehind(), behind);
    }
}

// While the read step waits for N nothing else steps, and an entry outside the read step is
// ignored.
void tst_Run::readStepWaitsForN()
{
    Run run;
    QCOMPARE(run.enterN(QStringLiteral("5")).outcome, Outcome::Nothing);
    run.start(false);
    run.step();
    QCOMPARE(run.enterN(QStringLiteral("5")).outcome, Outcome::Nothing);
    QCOMPARE(run.step().outcome, Outcome::NeedsN);
    QCOMPARE(run.state().phase, Phase::WaitingForN);
    QCOMPARE(run.state().highlightedLine, 8);
    QVERIFY(!run.canStepBack());
    const RunState waiting = run.state();
    QCOMPARE(run.step().outcome, Outcome::Nothing);
    QVERIFY(run.state() == waiting);
    QCOMPARE(run.enterN(QStringLiteral("5")).outcome, Outcome::Continues);
    QCOMPARE(run.state().phase, Phase::ByHand);
    QCOMPARE(run.state().NextStep, 2);
}

// Start, Auto, Pause and Stop as the run control's changes of Auto, NextStep and the phase.
void tst_Run::runControl()
{
    Run run;
    run.start(true);
    QVERIFY(run.state().Auto);
    QCOMPARE(run.state().phase, Phase::Automatic);
    QCOMPARE(run.state().NextStep, 0);
    playStep(run, "9");
    run.pause();
    QVERIFY(!run.state().Auto);
    QCOMPARE(run.state().phase, Phase::ByHand);
    run.pause();
    QVERIFY(run.state().Auto);
    QCOMPARE(run.state().phase, Phase::Automatic);
    // Pause while N is awaited changes how the run goes on after the entry.
    run.step();
    run.pause();
    QCOMPARE(run.state().phase, Phase::WaitingForN);
    run.enterN(QStringLiteral("9"));
    QCOMPARE(run.state().phase, Phase::ByHand);
    playStep(run, "9");
    const qint32 n = run.state().x_n;
    QCOMPARE(run.stop(), finished);
    QCOMPARE(run.state().phase, Phase::Stopped);
    QCOMPARE(run.state().lastEnd, RunEnd::Stopped);
    QCOMPARE(run.state().NextStep, 0);
    QCOMPARE(run.state().highlightedLine, 0);
    QVERIFY(run.state().coloured == LineSet());
    QCOMPARE(run.state().screen.last(), finished);
    QCOMPARE(run.state().x_n, n); // the variables stay
    for (Cell cell : allCells)
        QCOMPARE(run.state().cell(cell), (CellView{QStringLiteral("?!"), CellMark::Idle}));
}

void tst_Run::stepBackRestoresEachStep_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("thirteen") << "13";
    QTest::newRow("zero") << "0";
    QTest::newRow("hex as typed") << " $1F";
}

// After each step of a run by hand, one step back gives the state before it exactly, with the
// cells' pasts as they were; and going back all the way and forward again plays the same run.
void tst_Run::stepBackRestoresEachStep()
{
    QFETCH(QString, entry);
    Run run;
    run.start(false);
    playStep(run, entry);
    QVERIFY(!run.canStepBack()); // nothing before the first step of a run
    QList<RunState> states = {run.state()};
    for (int guard = 0; guard < 200 && run.state().NextStep != 70; ++guard) {
        const RunState before = run.state();
        const QStringList pastN = run.past(Cell::N).values();
        const QString pastS = run.past(Cell::S).description();
        playStep(run, entry);
        QVERIFY(run.canStepBack());
        QVERIFY(run.stepBack());
        QVERIFY(run.state() == before);
        QCOMPARE(run.past(Cell::N).values(), pastN);
        QCOMPARE(run.past(Cell::S).description(), pastS);
        playStep(run, entry);
        states << run.state();
    }
    states.removeLast();
    while (run.canStepBack()) {
        QVERIFY(run.stepBack());
        QVERIFY(run.state() == states.takeLast());
    }
    QVERIFY(states.isEmpty());
    QCOMPARE(run.state().NextStep, 1);
}

// No step back in Auto, while N is awaited, when stopped, or before a run's second step.
void tst_Run::stepBackOnlyByHand()
{
    Run run;
    QVERIFY(!run.stepBack());
    run.start(true);
    for (int i = 0; i < 4; ++i)
        playStep(run, "7");
    QVERIFY(!run.canStepBack());
    const RunState automatic = run.state();
    QVERIFY(!run.stepBack());
    QVERIFY(run.state() == automatic);
    run.pause();
    QVERIFY(run.canStepBack());
    QVERIFY(run.stepBack());
    QCOMPARE(run.state().phase, Phase::ByHand); // back by hand, though the step was automatic
    QVERIFY(!run.state().Auto);
    run.stop();
    QVERIFY(!run.canStepBack());
    QCOMPARE(run.stepsBehind(), 0);
}

// Each cell's past: the values written since the run's first step, and the tooltip's text.
void tst_Run::cellPasts()
{
    Run run;
    QCOMPARE(run.past(Cell::N).description(), QStringLiteral("n: значения ещё нет"));
    playRun(run, QStringLiteral("13"));
    QCOMPARE(run.past(Cell::N).values(), QStringList({"13", "6", "3", "1", "0"}));
    QCOMPARE(run.past(Cell::N).description(), QStringLiteral("n: 13 → 6 → 3 → 1 → 0"));
    QCOMPARE(run.past(Cell::A).values(), QStringList({"1", "0", "1", "1"}));
    QCOMPARE(run.past(Cell::S).values(), QStringList({"", "1", "01", "101", "1101"}));
    QCOMPARE(run.past(Cell::S).description(),
             QStringLiteral("s: «» → «1» → «01» → «101» → «1101»"));
    // The pasts outlive the run's end, and a new run starts them again.
    run.start(false);
    QCOMPARE(run.past(Cell::N).count(), 5);
    run.step();
    QCOMPARE(run.past(Cell::N).count(), 0);
    QCOMPARE(run.past(Cell::S).description(), QStringLiteral("s: значения ещё нет"));
}

QTEST_GUILESS_MAIN(tst_Run)
#include "tst_run.moc"
