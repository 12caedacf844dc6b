// One step back and each cell's past: a step undone shows the very picture and state from
// before it, and Next then replays it; back walks down to the state right after Start, through
// automatic steps too; each cell's tooltip lists the values written to it in this run.

#include "formprobe.h"

#include <QAccessible>
#include <QTest>

using namespace probe;

namespace {

// The listing lines that the steps after Start execute, in a run for N = 6.
const QList<int> linesForSix = {8, 9, 10, 12, 13, 14, 10, 12, 13, 14, 10, 12, 13, 14, 10, 16};

// Like play(), with "Back" for Page Up.
bool playWithBack(TForm1 &f, const QStringList &actions)
{
    for (const QString &action : actions) {
        if (action == QLatin1String("Back")) {
            if (!activate(f))
                return false;
            pressKey(f, Qt::Key_PageUp);
        } else if (!play(f, {action})) {
            return false;
        }
    }
    return activate(f);
}

// How many pixels two pictures of the window differ in; -1 when their sizes differ.
int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_StepBack : public QObject
{
    Q_OBJECT

private slots:
    void backUndoesEachStep_data();
    void backUndoesEachStep();
    void backDownToStart();
    void backThroughAutomaticSteps();
    void cellPasts_data();
    void cellPasts();
    void noBackWhileNotByHand_data();
    void noBackWhileNotByHand();
    void selectionSurvivesABackThatPrintsNothing();
};

void tst_StepBack::backUndoesEachStep_data()
{
    QTest::addColumn<int>("step"); // counted from the first after Start

    for (int i = 0; i < linesForSix.size(); ++i) {
        const int line = linesForSix[i];
        QTest::addRow("step %d, line %d: %s", i + 1, line, qPrintable(listing[line - 1].trimmed()))
            << i + 1;
    }
}

// For every step of the run for N = 6: back after it shows the same picture and leaves the same
// state as before it, and Next then shows the same picture as the first time; undoing the read
// step brings back the prompt alone and Next asks for N again.
void tst_StepBack::backUndoesEachStep()
{
    QFETCH(int, step);

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start"}));
    for (int i = 1; i < step; ++i)
        QVERIFY(play(f, {"Next=6"}));
    QVERIFY(activate(f));
    const QStringList before = runState(f);
    const QImage beforePicture = shownImage(&f);

    QVERIFY(play(f, {"Next=6"}));
    QVERIFY(activate(f));
    const QStringList after = runState(f);
    const QImage afterPicture = shownImage(&f);
    QVERIFY(after != before);

    pressKey(f, Qt::Key_PageUp);
    QCOMPARE(runState(f), before);
    QCOMPARE(differingPixels(shownImage(&f), beforePicture), 0);

    QVERIFY(play(f, {"Next=6"}));
    QVERIFY(activate(f));
    QCOMPARE(runState(f), after);
    QCOMPARE(differingPixels(shownImage(&f), afterPicture), 0);
}

// Back goes down to the state right after Start and no further; from there the run plays as a
// fresh one would, to the same end.
void tst_StepBack::backDownToStart()
{
    TForm1 straight;
    QVERIFY(showActive(straight));
    QVERIFY(play(straight, {"Start"}));
    const QStringList afterStart = runState(straight);
    QVERIFY(play(straight, {"End=6"}));
    const QStringList ended = runState(straight);
    straight.hide();

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start"}));
    for (int i = 0; i < linesForSix.size(); ++i)
        QVERIFY(play(f, {"Next=6"}));
    QCOMPARE(TForm1Probe::nextStep(f), int(Step::End));
    QVERIFY(activate(f));
    for (int i = 0; i < linesForSix.size(); ++i)
        pressKey(f, Qt::Key_PageUp);
    QCOMPARE(runState(f), afterStart);
    pressKey(f, Qt::Key_PageUp);
    QCOMPARE(runState(f), afterStart);

    QVERIFY(play(f, {"End=6"}));
    QCOMPARE(runState(f), ended);
}

// The timer's steps count: after Pause, back walks through them to the state right after Auto.
void tst_StepBack::backThroughAutomaticSteps()
{
    TForm1 paused;
    QVERIFY(showActive(paused));
    QVERIFY(play(paused, {"Auto", "Pause"}));
    const QStringList afterAuto = runState(paused);
    paused.hide();

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(playWithBack(f, {"Auto", "Tick=6", "Tick", "Tick", "Tick", "Pause"}));
    QCOMPARE(f.z_a->caption(), QStringLiteral("0"));
    for (int i = 0; i < 4; ++i)
        pressKey(f, Qt::Key_PageUp);
    QCOMPARE(runState(f), afterAuto);
    pressKey(f, Qt::Key_PageUp);
    QCOMPARE(runState(f), afterAuto);
}

void tst_StepBack::cellPasts_data()
{
    QTest::addColumn<QStringList>("actions"); // as play() takes them, and "Back" for Page Up
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("s");

    const QString noN = QStringLiteral("n: значения ещё нет");
    const QString noA = QStringLiteral("a: значения ещё нет");
    const QString noS = QStringLiteral("s: значения ещё нет");
    const QString n13 = QStringLiteral("n: 13 → 6 → 3 → 1 → 0");
    const QString a13 = QStringLiteral("a: 1 → 0 → 1 → 1");
    const QString s13 = QStringLiteral("s: «» → «1» → «01» → «101» → «1101»");
    // The steps of a run for 13 up to and including the first s := IntToStr(a) + s.
    const QStringList toFirstDigit = {"Start", "Next=13", "Next", "Next", "Next", "Next"};

    QTest::newRow("before any run") << QStringList{} << noN << noA << noS;
    QTest::newRow("a whole run for 13") << QStringList{"Start", "End=13"} << n13 << a13 << s13;
    QTest::newRow("a whole automatic run for 13")
        << QStringList{"Auto", "End=13"} << n13 << a13 << s13;
    QTest::newRow("a new Start forgets the last run")
        << QStringList{"Start", "End=13", "Start"} << noN << noA << noS;
    QTest::newRow("a new run lists its own values")
        << QStringList{"Start", "End=13", "Start", "End=2"} << "n: 2 → 1 → 0"
        << "a: 0 → 1"
        << "s: «» → «0» → «10»";
    QTest::newRow("Stop keeps what the run wrote")
        << QStringList{"Start", "Next=13", "Next", "Stop"} << "n: 13" << noA << "s: «»";
    QTest::newRow("a wrong entry writes nothing")
        << QStringList{"Start", "Next=x"} << noN << noA << noS;
    QTest::newRow("back removes the value it undid")
        << toFirstDigit + QStringList{"Back"} << "n: 13"
        << "a: 1"
        << "s: «»";
    QTest::newRow("back over the read step leaves n without a value")
        << QStringList{"Start", "Next=13", "Back"} << noN << noA << noS;
    QTest::newRow("back, then Next writes the value once")
        << toFirstDigit + QStringList{"Next", "Back", "Next"} << "n: 13 → 6"
        << "a: 1"
        << "s: «» → «1»";
}

// Each cell's tooltip, and what a screen reader hears as its description, lists the values
// written to it in this run, oldest first.
void tst_StepBack::cellPasts()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, n);
    QFETCH(QString, a);
    QFETCH(QString, s);

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(playWithBack(f, actions));
    const std::pair<Panel *, QString> cells[] = {{f.z_n, n}, {f.z_a, a}, {f.z_s, s}};
    for (const auto &[cell, told] : cells) {
        QCOMPARE(cell->toolTip(), told);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(cell);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Description), told);
    }
}

void tst_StepBack::noBackWhileNotByHand_data()
{
    QTest::addColumn<QStringList>("reach");
    QTest::newRow("in Auto, in the loop") << QStringList{"Auto", "Tick=13", "Tick", "Tick", "Tick"};
    QTest::newRow("in Auto, right after the read") << QStringList{"Auto", "Tick=13"};
    QTest::newRow("stopped after a run") << QStringList{"Start", "End=3"};
    QTest::newRow("stopped at start-up") << QStringList{};
}

// One step back undoes a step only while stepping by hand: asked for in Auto or when stopped,
// whatever asks (a key, the button's menu, a presenter's remote), it changes nothing.
void tst_StepBack::noBackWhileNotByHand()
{
    QFETCH(QStringList, reach);
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, reach));
    const QStringList before = runState(f);
    f.stepBack();
    QCOMPARE(runState(f), before);
}

// A step back to a step that printed nothing leaves the screen as it is, selection and all, so
// that a teacher can point at a line while going back and forth.
void tst_StepBack::selectionSurvivesABackThatPrintsNothing()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start", "Next=13", "Next", "Next", "Next"}));
    f.mOut->selectAll();
    const QString selected = f.mOut->textCursor().selectedText();
    QVERIFY(!selected.isEmpty());
    QVERIFY(playWithBack(f, {"Back", "Back"}));
    QCOMPARE(f.mOut->textCursor().selectedText(), selected);
    // Back over s := '' and the read step, which printed the entry: the prompt alone again.
    QVERIFY(playWithBack(f, {"Back", "Back"}));
    QCOMPARE(screenLines(f), QStringList{screenPrompt});
}

QTEST_MAIN(tst_StepBack)
#include "tst_stepback.moc"
