// The run control as data, without a window: the buttons of every phase, the statement each
// listing line stands for, and the presses of F4 and Ctrl+F4 from every phase and statement
// with every line chosen. Links Qt Core and the core alone.

#include "runcontrol.h"

#include <QTest>

Q_DECLARE_METATYPE(Phase)

namespace {

// The phases and, for a run, whether it goes on the timer, as the rows name them.
struct PhaseRow {
    const char *name;
    Phase phase;
    bool automatic;
};
const PhaseRow phases[] = {
    {"stopped", Phase::Stopped, false},         {"by hand", Phase::ByHand, false},
    {"in Auto", Phase::Automatic, true},        {"box, by hand", Phase::WaitingForN, false},
    {"box, in Auto", Phase::WaitingForN, true}, {"ended by hand", Phase::Ended, false},
    {"ended in Auto", Phase::Ended, true},      {"refused by hand", Phase::Failed, false},
    {"refused in Auto", Phase::Failed, true},
};

// The statements by NextStep, and the end after the last line.
const int nextSteps[] = {0, 1, 2, 30, 10, 15, 20, 40, 70};

// Where F4 stops with each line chosen, as the README tells it: the NextStep the run stops
// before, after the press that begins it; -1 when it goes on until the run stops.
int stopsBefore(int line)
{
    static const int table[18] = {
        -1,                     // no line chosen: F4 does nothing
        1,  1,  1,  1, 1, 1, 1, // the declarations and the prompt: right after the prompt
        1,                      // readln(n)
        2,                      // s := ''
        30,                     // while n>0 do
        10,                     // begin: the first statement of the body
        10, 15, 20,             // the body's statements
        30,                     // end;: the test the loop goes back to
        40,                     // the result
        -1,                     // end.: the end of the run
    };
    return table[line];
}

RunState stateOf(Phase phase, bool automatic, int nextStep = 0)
{
    RunState state;
    state.phase = phase;
    state.Auto = automatic;
    state.NextStep = nextStep;
    return state;
}

QString pressName(RunPress press)
{
    switch (press) {
    case RunPress::Start:
        return QStringLiteral("Start");
    case RunPress::Next:
        return QStringLiteral("Next");
    case RunPress::None:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

class tst_RunControlData : public QObject
{
    Q_OBJECT

private slots:
    void buttonsOfEveryPhase_data();
    void buttonsOfEveryPhase();
    void lineStandsFor_data();
    void lineStandsFor();
    void runToLinePresses_data();
    void runToLinePresses();
    void runToPassEndPresses_data();
    void runToPassEndPresses();
};

void tst_RunControlData::buttonsOfEveryPhase_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("enabled"); // Start Next Stop Auto Pause, each 1 or 0

    const char *const expected[] = {"10010", "01101", "00101", "01101", "00101",
                                    "01101", "00101", "01101", "00101"};
    for (size_t i = 0; i < std::size(phases); ++i) {
        QTest::newRow(phases[i].name)
            << phases[i].phase << phases[i].automatic << QString::fromLatin1(expected[i]);
    }
}

// Start and Auto only when stopped; Stop and Pause through a run, Next by hand only, the box's
// wait and a run's last moment before stop() included.
void tst_RunControlData::buttonsOfEveryPhase()
{
    QFETCH(Phase, phase);
    QFETCH(bool, automatic);
    QFETCH(QString, enabled);
    for (int next : nextSteps) {
        const RunButtonStates b = enabledRunButtons(stateOf(phase, automatic, next));
        QString got;
        for (bool on : {b.start, b.next, b.stop, b.automatic, b.pause})
            got += on ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, enabled);
    }
}

void tst_RunControlData::lineStandsFor_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("step"); // -1: none
    QTest::addColumn<int>("stoodFor");

    const int steps[] = {-1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 30, 10, 10, 15, 20, 30, 40, 70, -1};
    const int lines[] = {0, 7, 7, 7, 7, 7, 7, 7, 8, 9, 10, 12, 12, 13, 14, 10, 16, 0, 0};
    for (int line = 0; line <= 18; ++line)
        QTest::addRow("line %d", line) << line << steps[line] << lines[line];
    QTest::newRow("line -1") << -1 << -1 << 0;
}

void tst_RunControlData::lineStandsFor()
{
    QFETCH(int, line);
    QFETCH(int, step);
    QFETCH(int, stoodFor);
    const std::optional<Step> got = stepForLine(line);
    QCOMPARE(got ? int(*got) : -1, step);
    QCOMPARE(lineStoodFor(line), stoodFor);
}

void tst_RunControlData::runToLinePresses_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("nextStep");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("firstPress");
    QTest::addColumn<QString>("laterPress");

    for (int line = 0; line <= 17; ++line) {
        const bool chosen = line > 0;
        for (const PhaseRow &p : phases) {
            for (int next : nextSteps) {
                if (p.phase == Phase::Stopped && next != 0)
                    continue; // a stopped run has NextStep 0
                const bool byHand = p.phase == Phase::ByHand;
                QString first = QStringLiteral("none");
                if (chosen && p.phase == Phase::Stopped)
                    first = QStringLiteral("Start");
                else if (chosen && byHand)
                    first = QStringLiteral("Next");
                const QString later = chosen && byHand && stopsBefore(line) != next
                                          ? QStringLiteral("Next")
                                          : QStringLiteral("none");
                QTest::addRow("line %d, %s, NextStep %d", line, p.name, next)
                    << p.phase << p.automatic << next << line << first << later;
            }
        }
    }
}

// F4 begins with Start when stopped and with Next by hand, whatever line, then goes on by hand
// until the chosen line's statement is next; a line at or before the prompt stops it right
// after the prompt, which Start performs. In Auto, at the box, at a run's last moment or with
// no line chosen it does nothing.
void tst_RunControlData::runToLinePresses()
{
    QFETCH(Phase, phase);
    QFETCH(bool, automatic);
    QFETCH(int, nextStep);
    QFETCH(int, line);
    QFETCH(QString, firstPress);
    QFETCH(QString, laterPress);
    const RunState state = stateOf(phase, automatic, nextStep);
    QCOMPARE(pressName(runToLinePress(state, line, true)), firstPress);
    QCOMPARE(pressName(runToLinePress(state, line, false)), laterPress);
}

void tst_RunControlData::runToPassEndPresses_data()
{
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("nextStep");
    QTest::addColumn<QString>("firstPress");
    QTest::addColumn<QString>("laterPress");

    for (const PhaseRow &p : phases) {
        for (int next : nextSteps) {
            if (p.phase == Phase::Stopped && next != 0)
                continue;
            const bool byHand = p.phase == Phase::ByHand;
            const QString first = p.phase == Phase::Stopped ? QStringLiteral("Start")
                                  : byHand                  ? QStringLiteral("Next")
                                                            : QStringLiteral("none");
            // The pass ends where the loop's test or the line after the loop is next.
            const QString later = byHand && next != 30 && next != 40 ? QStringLiteral("Next")
                                                                     : QStringLiteral("none");
            QTest::addRow("%s, NextStep %d", p.name, next)
                << p.phase << p.automatic << next << first << later;
        }
    }
}

void tst_RunControlData::runToPassEndPresses()
{
    QFETCH(Phase, phase);
    QFETCH(bool, automatic);
    QFETCH(int, nextStep);
    QFETCH(QString, firstPress);
    QFETCH(QString, laterPress);
    const RunState state = stateOf(phase, automatic, nextStep);
    QCOMPARE(pressName(runToPassEndPress(state, true)), firstPress);
    QCOMPARE(pressName(runToPassEndPress(state, false)), laterPress);
}

QTEST_GUILESS_MAIN(tst_RunControlData)
#include "tst_runcontroldata.moc"
