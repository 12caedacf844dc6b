// The run control: which buttons can be pressed in each state of a run, how Start, Next, Auto,
// Pause, Stop and the timer's tick move a run from state to state, how automatic steps are
// paced, and what the end of a run leaves on the window.

#include "formprobe.h"

#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <functional>

using namespace probe;

namespace {

// The timer's interval, and how much of it may already have passed when a test looks at a
// timer that was armed a moment ago.
constexpr int interval = 1000;
constexpr int justArmed = 900;

// The loop lines' text is pure blue, antialiased over white: strong blue, little red or green.
bool isLoopBlue(QColor c)
{
    return c.blue() >= 200 && c.red() <= 120 && c.green() <= 120;
}

bool isHighlightYellow(QColor c)
{
    return c == barColor;
}

} // namespace

class tst_RunControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(missingDesignFaces().isEmpty(), qPrintable(missingDesignFaces()));
    }
    void transitions_data();
    void transitions();
    void firstStepComesAtOnce_data();
    void firstStepComesAtOnce();
    void buttonsBehindTheBox_data();
    void buttonsBehindTheBox();
    void automaticStepsFollowTheTimer();
    void theClockDrivesAnAutomaticRun();
    void armingAnArmedTimerKeepsItsCountdown();
    void pauseSwitchesBetweenAutoAndHand_data();
    void pauseSwitchesBetweenAutoAndHand();
    void stopEndsTheRunAnywhere_data();
    void stopEndsTheRunAnywhere();
    void endOfRunLooksLikeStop_data();
    void endOfRunLooksLikeStop();
    void unknownStepChangesNothing_data();
    void unknownStepChangesNothing();
    void unknownStepFromATickLeavesTheTimerDisarmed_data();
    void unknownStepFromATickLeavesTheTimerDisarmed();
};

void tst_RunControl::transitions_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<int>("nextStep");
    QTest::addColumn<QString>("lastLine"); // the screen's last line

    const QString stopped = QStringLiteral("Start Auto");
    const QString byHand = QStringLiteral("Next Stop Pause");
    const QString automatic = QStringLiteral("Stop Pause");
    const QString read = screenPrompt + QStringLiteral("5");
    const QStringList intoLoopByHand = {"Start", "Next", "Next", "Next"};
    const QStringList intoLoopAuto = {"Auto", "Tick", "Tick", "Tick"};

    QTest::newRow("start-up: only Start and Auto")
        << QStringList() << stopped << false << false << 0 << QString();

    QTest::newRow("Start: by hand, step 0 done")
        << QStringList{"Start"} << byHand << false << false << 1 << screenPrompt;
    QTest::newRow("Auto: automatic, step 0 done")
        << QStringList{"Auto"} << automatic << true << true << 1 << screenPrompt;

    QTest::newRow("by hand, Next: the read done")
        << QStringList{"Start", "Next"} << byHand << false << false << 2 << read;
    QTest::newRow("by hand, Next: into the loop")
        << intoLoopByHand << byHand << false << false << 10 << read;
    QTest::newRow("automatic, tick: the read done")
        << QStringList{"Auto", "Tick"} << automatic << true << true << 2 << read;
    QTest::newRow("automatic, ticks: into the loop")
        << intoLoopAuto << automatic << true << true << 10 << read;

    QTest::newRow("by hand, Pause: automatic")
        << QStringList{"Start", "Pause"} << automatic << true << true << 1 << screenPrompt;
    QTest::newRow("by hand in the loop, Pause: automatic")
        << intoLoopByHand + QStringList{"Pause"} << automatic << true << true << 10 << read;
    QTest::newRow("automatic, Pause: by hand")
        << QStringList{"Auto", "Pause"} << byHand << false << false << 1 << screenPrompt;
    QTest::newRow("automatic in the loop, Pause: by hand")
        << intoLoopAuto + QStringList{"Pause"} << byHand << false << false << 10 << read;
    QTest::newRow("Pause twice: automatic again")
        << QStringList{"Auto", "Pause", "Pause"} << automatic << true << true << 1 << screenPrompt;
    QTest::newRow("paused, Next, Pause: automatic from the next step")
        << QStringList{"Auto", "Pause", "Next", "Pause"} << automatic << true << true << 2 << read;
    QTest::newRow("by hand, Pause, tick, Pause: by hand again")
        << QStringList{"Start", "Pause", "Tick", "Pause"} << byHand << false << false << 2 << read;

    QTest::newRow("by hand, Stop")
        << QStringList{"Start", "Stop"} << stopped << false << false << 0 << screenFinished;
    QTest::newRow("by hand in the loop, Stop")
        << intoLoopByHand + QStringList{"Stop"} << stopped << false << false << 0 << screenFinished;
    QTest::newRow("automatic, Stop")
        << QStringList{"Auto", "Stop"} << stopped << false << false << 0 << screenFinished;
    QTest::newRow("automatic in the loop, Stop")
        << intoLoopAuto + QStringList{"Stop"} << stopped << false << false << 0 << screenFinished;
    QTest::newRow("paused, Stop") << QStringList{"Auto", "Tick", "Pause", "Stop"} << stopped
                                  << false << false << 0 << screenFinished;
    QTest::newRow("by hand, step 70")
        << QStringList{"Start", "End"} << stopped << false << false << 0 << screenFinished;
    QTest::newRow("automatic, step 70")
        << QStringList{"Auto", "End"} << stopped << false << false << 0 << screenFinished;
    QTest::newRow("by hand, failed input")
        << QStringList{"Start", "Next=x"} << stopped << false << false << 0 << screenFinished;
    QTest::newRow("automatic, failed input")
        << QStringList{"Auto", "Tick=x"} << stopped << false << false << 0 << screenFinished;

    QTest::newRow("stopped, Start again: by hand") << QStringList{"Start", "Next", "Stop", "Start"}
                                                   << byHand << false << false << 1 << screenPrompt;
    QTest::newRow("stopped by hand, Auto: automatic")
        << QStringList{"Start", "Stop", "Auto"} << automatic << true << true << 1 << screenPrompt;
    QTest::newRow("ended automatically, Start: by hand")
        << QStringList{"Auto", "End", "Start"} << byHand << false << false << 1 << screenPrompt;
    QTest::newRow("failed input, Auto: automatic")
        << QStringList{"Start", "Next=", "Auto"} << automatic << true << true << 1 << screenPrompt;

    // A click on a disabled button does nothing.
    QTest::newRow("stopped: Next, Stop and Pause are dead")
        << QStringList{"Next", "Stop", "Pause"} << stopped << false << false << 0 << QString();
    QTest::newRow("ended: Next, Stop and Pause are dead")
        << QStringList{"Start", "End", "Next", "Stop", "Pause"} << stopped << false << false << 0
        << screenFinished;
    QTest::newRow("by hand: Start and Auto are dead")
        << QStringList{"Start", "Next", "Start", "Auto"} << byHand << false << false << 2 << read;
    QTest::newRow("automatic: Start, Next and Auto are dead")
        << QStringList{"Auto", "Tick", "Start", "Next", "Auto"} << automatic << true << true << 2
        << read;
}

void tst_RunControl::transitions()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, buttons);
    QFETCH(bool, automatic);
    QFETCH(bool, armed);
    QFETCH(int, nextStep);
    QFETCH(QString, lastLine);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, actions));

    QCOMPARE(enabledButtons(f), buttons);
    QCOMPARE(TForm1Probe::isAuto(f), automatic);
    QCOMPARE(f.Timer1->isActive(), armed);
    QCOMPARE(TForm1Probe::nextStep(f), nextStep);
    const QStringList screen = screenLines(f);
    QCOMPARE(screen.isEmpty() ? QString() : screen.last(), lastLine);
    if (armed) {
        // Armed a moment ago, for one whole interval.
        QCOMPARE(f.Timer1->interval(), interval);
        QVERIFY2(f.Timer1->remainingTime() > justArmed,
                 qPrintable(QString::number(f.Timer1->remainingTime())));
    }
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_RunControl::firstStepComesAtOnce_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("press");

    QTest::newRow("Start in a fresh window") << QStringList() << "Start";
    QTest::newRow("Auto in a fresh window") << QStringList() << "Auto";
    QTest::newRow("Start after Stop in the loop")
        << QStringList{"Start", "Next", "Next", "Next", "Next", "Stop"} << "Start";
    QTest::newRow("Auto after Stop in the loop")
        << QStringList{"Auto", "Tick", "Tick", "Tick", "Tick", "Stop"} << "Auto";
    QTest::newRow("Start after a screenFinished run") << QStringList{"Auto", "End"} << "Start";
    QTest::newRow("Auto after a screenFinished run") << QStringList{"Start", "End"} << "Auto";
    QTest::newRow("Start after a failed input") << QStringList{"Start", "Next=x"} << "Start";
}

// Start and Auto perform step 0 on the click: the screen is cleared of the last run and shows
// the screenPrompt, and the screenPrompt's line is highlighted.
void tst_RunControl::firstStepComesAtOnce()
{
    QFETCH(QStringList, before);
    QFETCH(QString, press);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, before));
    QCOMPARE(screenLines(f).isEmpty(), before.isEmpty());

    QVERIFY(play(f, {press}));
    QCOMPARE(screenLines(f), QStringList{screenPrompt});
    QCOMPARE(highlightedLine(f), 7);
    QCOMPARE(drawnLine(f, 7), barColor);
    QCOMPARE(TForm1Probe::nextStep(f), 1);
    // Step 0 touches no cell: they show what the last Stop (or the start-up) left.
    for (Panel *cell : {f.z_n, f.z_a, f.z_s}) {
        QCOMPARE(cell->caption(), QStringLiteral("?!"));
        QCOMPARE(drawnCell(cell), idleColor(f));
    }

    const bool automatic = press == QLatin1String("Auto");
    QCOMPARE(enabledButtons(f),
             automatic ? QStringLiteral("Stop Pause") : QStringLiteral("Next Stop Pause"));
    QCOMPARE(f.Timer1->isActive(), automatic);
    if (automatic)
        QVERIFY(f.Timer1->remainingTime() > justArmed);
}

void tst_RunControl::buttonsBehindTheBox_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("by hand: Next stays") << false << "Next Stop Pause";
    QTest::newRow("in Auto") << true << "Stop Pause";
}

// While the read step's box waits for N the run goes on: the buttons behind it are the run's.
void tst_RunControl::buttonsBehindTheBox()
{
    QFETCH(bool, automatic);
    QFETCH(QString, buttons);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, {automatic ? "Auto" : "Start"}));
    QString behind;
    BoxAnswer box("5", Answer::ClickOk, [&](QInputDialog *) { behind = enabledButtons(f); });
    if (automatic)
        f.Timer1Timer(f.Timer1);
    else
        QTest::mouseClick(f.bbNext, Qt::LeftButton);
    QVERIFY(box.answered());
    QCOMPARE(behind, buttons);
    QCOMPARE(enabledButtons(f), buttons);
}

// Auto performs step 0 at once; each tick then performs one step, the first one bringing the
// input box, and every step but the last arms the timer for a whole interval from its end.
void tst_RunControl::automaticStepsFollowTheTimer()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QSignalSpy ticks(f.Timer1, &QTimer::timeout);

    QTest::mouseClick(f.bbAuto, Qt::LeftButton);
    QCOMPARE(screenLines(f), QStringList{screenPrompt});
    QCOMPARE(highlightedLine(f), 7);
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), interval);
    QVERIFY(f.Timer1->remainingTime() > justArmed);

    // While the box is open nothing is armed, so no tick can come until it is answered.
    bool armedWhileOpen = true;
    int lineWhileOpen = -1;
    {
        BoxAnswer box(QStringLiteral("6"), Answer::ClickOk, [&](QInputDialog *) {
            armedWhileOpen = f.Timer1->isActive();
            lineWhileOpen = highlightedLine(f);
        });
        f.Timer1Timer(f.Timer1);
        QVERIFY(box.answered());
    }
    QCOMPARE(armedWhileOpen, false);
    QCOMPARE(lineWhileOpen, 8);
    QCOMPARE(screenLines(f), QStringList{screenPrompt + "6"});
    QVERIFY(f.Timer1->isActive());
    QVERIFY2(f.Timer1->remainingTime() > justArmed,
             qPrintable(QString::number(f.Timer1->remainingTime())));

    const int rest[] = {2, 30, 10, 15, 20, 30, 10, 15, 20, 30, 10, 15, 20, 30, 40};
    for (int step : rest) {
        f.Timer1Timer(f.Timer1);
        qInfo("after the tick performing step %d", step);
        QCOMPARE(highlightedLine(f), stepLine(step));
        QVERIFY(f.Timer1->isActive());
        QVERIFY2(f.Timer1->remainingTime() > justArmed,
                 qPrintable(QString::number(f.Timer1->remainingTime())));
        QCOMPARE(enabledButtons(f), QStringLiteral("Stop Pause"));
    }

    // Step 70 ends the run and arms nothing.
    f.Timer1Timer(f.Timer1);
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
    QCOMPARE(screenLines(f), QStringList({screenPrompt + "6", screenResult(QStringLiteral("110")),
                                          screenFinished}));
    QCOMPARE(ticks.count(), 0); // every step above came from the test, none from the clock
}

// Nothing but the timer's own ticks: after Auto, the clock brings the read step and its box,
// and then the next step, each tick by itself.
void tst_RunControl::theClockDrivesAnAutomaticRun()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QSignalSpy ticks(f.Timer1, &QTimer::timeout);
    BoxAnswer box(QStringLiteral("6"));
    QTest::mouseClick(f.bbAuto, Qt::LeftButton);
    TRY_VERIFY_WITH_TIMEOUT(box.answered(), 3 * interval);
    QCOMPARE(screenLines(f), QStringList{screenPrompt + "6"});
    QCOMPARE(highlightedLine(f), 8);
    TRY_COMPARE_WITH_TIMEOUT(highlightedLine(f), 9, 3 * interval);
    QCOMPARE(ticks.count(), 2);
    QVERIFY(f.Timer1->isActive());
}

// A step that ends by arming the timer while it is still armed leaves its countdown alone, as
// Auto relies on when it arms the timer after its own step 0 has armed it.
void tst_RunControl::armingAnArmedTimerKeepsItsCountdown()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, {"Auto", "Tick"}));
    QVERIFY(f.Timer1->isActive());

    QTest::qWait(50);
    const int before = f.Timer1->remainingTime();
    QVERIFY2(before <= interval - 40, qPrintable(QString::number(before)));

    TForm1Probe::doStep(f); // step 2, whose tail arms the timer again
    QCOMPARE(highlightedLine(f), 9);
    QVERIFY(f.Timer1->isActive());
    QVERIFY2(f.Timer1->remainingTime() <= before,
             qPrintable(QStringLiteral("restarted: %1 ms left, %2 before the step")
                            .arg(f.Timer1->remainingTime())
                            .arg(before)));
}

void tst_RunControl::pauseSwitchesBetweenAutoAndHand_data()
{
    QTest::addColumn<QStringList>("automatic"); // actions that leave the run stepping by itself
    QTest::addColumn<int>("nextLine");          // the line of the step that comes next

    QTest::newRow("before the first tick") << QStringList{"Auto"} << 8;
    QTest::newRow("after the read") << QStringList{"Auto", "Tick"} << 9;
    QTest::newRow("in the loop") << QStringList{"Auto", "Tick", "Tick", "Tick", "Tick"} << 13;
    QTest::newRow("at the result") << QStringList{"Auto", "Tick=0", "Tick", "Tick"} << 16;
    QTest::newRow("switched on by hand") << QStringList{"Start", "Next", "Pause"} << 9;
}

// Pause during automatic stepping stops the ticks and hands the run to Next; a second Pause
// takes Next away again and the following step comes one whole interval later.
void tst_RunControl::pauseSwitchesBetweenAutoAndHand()
{
    QFETCH(QStringList, automatic);
    QFETCH(int, nextLine);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, automatic));
    QVERIFY(TForm1Probe::isAuto(f));
    QSignalSpy ticks(f.Timer1, &QTimer::timeout);

    QVERIFY(play(f, {"Pause"}));
    QVERIFY(!TForm1Probe::isAuto(f));
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(f.Timer1->remainingTime(), -1);
    QCOMPARE(enabledButtons(f), QStringLiteral("Next Stop Pause"));
    QCOMPARE(f.bbPauseAuto->text(), QStringLiteral("Pause"));

    // By hand now: one Next, one step, and still no timer.
    QVERIFY(play(f, {"Next"}));
    QCOMPARE(highlightedLine(f), nextLine);
    QVERIFY(!f.Timer1->isActive());
    const int lineAfterNext = highlightedLine(f);

    QVERIFY(play(f, {"Pause"}));
    QVERIFY(TForm1Probe::isAuto(f));
    QCOMPARE(enabledButtons(f), QStringLiteral("Stop Pause"));
    QCOMPARE(f.bbPauseAuto->text(), QStringLiteral("Pause"));
    QCOMPARE(highlightedLine(f), lineAfterNext); // Pause performs no step itself
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(f.Timer1->interval(), interval);
    QVERIFY2(f.Timer1->remainingTime() > justArmed,
             qPrintable(QString::number(f.Timer1->remainingTime())));
    QCOMPARE(ticks.count(), 0);
}

void tst_RunControl::stopEndsTheRunAnywhere_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("loopShown"); // the loop body is blue before Stop

    const QStringList byHand = {"Start", "Next"};
    QTest::newRow("by hand after the screenPrompt") << QStringList{"Start"} << false;
    QTest::newRow("by hand after the read") << byHand << false;
    QTest::newRow("by hand after s := ''") << byHand + QStringList{"Next"} << false;
    QTest::newRow("by hand after the loop test") << byHand + QStringList{"Next", "Next"} << true;
    QTest::newRow("by hand after a := n mod 2")
        << byHand + QStringList{"Next", "Next", "Next"} << true;
    QTest::newRow("by hand after s := IntToStr(a) + s")
        << byHand + QStringList{"Next", "Next", "Next", "Next"} << true;
    QTest::newRow("by hand after n := n div 2")
        << byHand + QStringList{"Next", "Next", "Next", "Next", "Next"} << true;
    QTest::newRow("by hand after the result")
        << QStringList{"Start", "Next=0", "Next", "Next", "Next"} << false;
    QTest::newRow("automatic before the first tick") << QStringList{"Auto"} << false;
    QTest::newRow("automatic between ticks in the loop")
        << QStringList{"Auto", "Tick", "Tick", "Tick", "Tick"} << true;
    QTest::newRow("automatic, paused in the loop")
        << QStringList{"Auto", "Tick", "Tick", "Tick", "Pause"} << true;
}

// Stop at any point: no line highlighted, every cell back to "?!" on the idle colour, no line in
// the loop colour, only Start and Auto; the screen keeps its lines and gains the stop message;
// the variables keep their values.
void tst_RunControl::stopEndsTheRunAnywhere()
{
    QFETCH(QStringList, actions);
    QFETCH(bool, loopShown);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, actions));
    const QStringList screenBefore = screenLines(f);
    const qint32 n = f.run().state().x_n;
    const qint32 a = f.run().state().x_a;
    const QString s = f.run().state().x_s;
    QVERIFY(countPixelsWhere(f.CodePanel->grab().toImage(), isHighlightYellow) > 0);
    QCOMPARE(countPixelsWhere(f.CodePanel->grab().toImage(), isLoopBlue) > 0, loopShown);

    QVERIFY(play(f, {"Stop"}));

    QCOMPARE(highlightedLine(f), 0);
    const QImage drawn = f.CodePanel->grab().toImage();
    QCOMPARE(countPixelsWhere(drawn, isHighlightYellow), 0);
    QCOMPARE(countPixelsWhere(drawn, isLoopBlue), 0);
    for (const ListingRow &row : listingRows(f))
        QVERIFY(row.textColor() != loopColor);
    for (Panel *cell : {f.z_n, f.z_a, f.z_s}) {
        QCOMPARE(cell->caption(), QStringLiteral("?!"));
        QCOMPARE(cell->color(), idleColor(f));
        QCOMPARE(drawnCell(cell), idleColor(f));
    }
    QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
    QVERIFY(!f.Timer1->isActive());
    QVERIFY(!TForm1Probe::isAuto(f));
    QCOMPARE(TForm1Probe::nextStep(f), 0);
    QCOMPARE(screenLines(f), screenBefore + QStringList{screenFinished});
    QCOMPARE(f.run().state().x_n, n);
    QCOMPARE(f.run().state().x_a, a);
    QCOMPARE(f.run().state().x_s, s);
}

void tst_RunControl::endOfRunLooksLikeStop_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("binary");

    QTest::newRow("by hand, loop run three times") << "5" << false << "101";
    QTest::newRow("by hand, loop never run") << "0" << false << "";
    QTest::newRow("automatic, loop run three times") << "6" << true << "110";
    QTest::newRow("automatic, loop never run") << "-3" << true << "";
}

// Two windows play the same run up to its result line; in one the run goes on to its end
// (step 70), in the other Stop is pressed. Both must look the same, pixel for pixel.
void tst_RunControl::endOfRunLooksLikeStop()
{
    QFETCH(QString, entry);
    QFETCH(bool, automatic);
    QFETCH(QString, binary);

    const QString step = automatic ? QStringLiteral("Tick") : QStringLiteral("Next");
    TForm1 ended;
    TForm1 stopped;
    for (TForm1 *f : {&ended, &stopped}) {
        QVERIFY(showAndWait(*f));
        QVERIFY(play(*f, {automatic ? "Auto" : "Start", step + "=" + entry}));
        for (int guard = 0; guard < 100 && TForm1Probe::nextStep(*f) != int(Step::End); ++guard)
            QVERIFY(play(*f, {step}));
        QCOMPARE(TForm1Probe::nextStep(*f), int(Step::End));
    }
    QVERIFY(play(ended, {step}));
    QVERIFY(play(stopped, {"Stop"}));

    QCOMPARE(screenLines(ended),
             QStringList({screenPrompt + entry, screenResult(binary), screenFinished}));
    QCOMPARE(visibleState(ended), visibleState(stopped));
    QCOMPARE(TForm1Probe::nextStep(ended), TForm1Probe::nextStep(stopped));
    QCOMPARE(TForm1Probe::isAuto(ended), TForm1Probe::isAuto(stopped));
    QCOMPARE(ended.Timer1->isActive(), stopped.Timer1->isActive());
    QCOMPARE(ended.Panel8->grab().toImage(), stopped.Panel8->grab().toImage());
    QCOMPARE(ended.Panel2->grab().toImage(), stopped.Panel2->grab().toImage());
}

void tst_RunControl::unknownStepChangesNothing_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("automatic");

    const struct {
        const char *what;
        int step;
    } steps[] = {
        {"3, just past step 2", 3},      {"5, between steps 2 and 10", 5},
        {"11, just past step 10", 11},   {"25, between steps 20 and 30", 25},
        {"69, just before the end", 69}, {"71, just past the end", 71},
        {"100, far past the end", 100},  {"-1, negative", -1},
        {"largest integer", INT_MAX},    {"smallest integer", INT_MIN},
    };
    for (const auto &s : steps) {
        QTest::addRow("%s, by hand", s.what) << s.step << false;
        QTest::addRow("%s, automatic", s.what) << s.step << true;
    }
}

// DoStep with a number that is not a step of the program does nothing at all: the window, the
// timer, the variables and the number itself stay as they were.
void tst_RunControl::unknownStepChangesNothing()
{
    QFETCH(int, step);
    QFETCH(bool, automatic);

    TForm1 f;
    QVERIFY(showAndWait(f));
    // Into the loop, where the cells are read and written and the loop body is blue.
    QVERIFY(play(f, automatic ? QStringList{"Auto", "Tick", "Tick", "Tick", "Tick"}
                              : QStringList{"Start", "Next", "Next", "Next", "Next"}));
    TForm1Probe::setNextStep(f, step);
    const QStringList state = visibleState(f);
    const QImage pixels = f.grab().toImage();
    const bool armed = f.Timer1->isActive();
    const qint32 n = f.run().state().x_n;
    const qint32 a = f.run().state().x_a;
    const QString s = f.run().state().x_s;
    QSignalSpy ticks(f.Timer1, &QTimer::timeout);

    TForm1Probe::doStep(f);

    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(visibleState(f), state);
    QCOMPARE(f.grab().toImage(), pixels);
    QCOMPARE(TForm1Probe::nextStep(f), step);
    QCOMPARE(TForm1Probe::isAuto(f), automatic);
    QCOMPARE(f.Timer1->isActive(), armed);
    QCOMPARE(f.Timer1->isActive(), automatic);
    QCOMPARE(f.run().state().x_n, n);
    QCOMPARE(f.run().state().x_a, a);
    QCOMPARE(f.run().state().x_s, s);
    QCOMPARE(ticks.count(), 0);
}

void tst_RunControl::unknownStepFromATickLeavesTheTimerDisarmed_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("3, just past step 2") << 3;
    QTest::newRow("71, just past the end") << 71;
    QTest::newRow("-1, negative") << -1;
}

// The tick disarms the timer before its step; a number that is not a step then does nothing at
// all, so in particular it does not arm the timer again: the automatic run stands still.
void tst_RunControl::unknownStepFromATickLeavesTheTimerDisarmed()
{
    QFETCH(int, step);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, {"Auto", "Tick", "Tick", "Tick", "Tick"}));
    QVERIFY(f.Timer1->isActive());
    TForm1Probe::setNextStep(f, step);
    const QStringList state = visibleState(f);

    f.Timer1Timer(f.Timer1);

    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(TForm1Probe::nextStep(f), step);
    QVERIFY(TForm1Probe::isAuto(f));
    QCOMPARE(visibleState(f), state);
}

QTEST_MAIN(tst_RunControl)
#include "tst_runcontrol.moc"
