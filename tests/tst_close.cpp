// Closing the window: it ends the program at once in any state of a run, stopping the timer and
// changing nothing else, except while the input box is open, when closing is refused and the
// box, once closed, counts as Cancel.

#include "formprobe.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace probe;

namespace {

// The ways a window gets closed: the widget's own close(), the window system's close of its
// window (as the title bar's button does), and a close event sent straight to the widget.
enum class CloseBy { Widget, Window, Event };

const struct {
    const char *name;
    CloseBy how;
} closeWays[] = {
    {"QWidget::close", CloseBy::Widget},
    {"QWindow::close", CloseBy::Window},
    {"close event", CloseBy::Event},
};

// Returns whether the close was accepted.
bool closeWindow(TForm1 &f, CloseBy how)
{
    switch (how) {
    case CloseBy::Widget:
        return f.close();
    case CloseBy::Window:
        return f.windowHandle()->close();
    case CloseBy::Event: {
        QCloseEvent event;
        QApplication::sendEvent(&f, &event);
        return event.isAccepted();
    }
    }
    return false;
}

// A close event alone decides but does not hide; the other two hide an accepted window.
bool hides(CloseBy how)
{
    return how != CloseBy::Event;
}

// The run by hand up to and including the given number of Next clicks after Start, with N = 1:
// steps 0, 1, 2, 30, 10, 15, 20, 30, 40.
QStringList byHand(int nexts)
{
    QStringList actions{"Start"};
    for (int i = 0; i < nexts; ++i)
        actions << (i == 0 ? QStringLiteral("Next=1") : QStringLiteral("Next"));
    return actions;
}

} // namespace

class tst_Close : public QObject
{
    Q_OBJECT

private slots:
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void closingIsRefusedWhileTheBoxIsOpen_data();
    void closingIsRefusedWhileTheBoxIsOpen();
};

void tst_Close::closingEndsTheProgram_data()
{
    QTest::addColumn<QStringList>("actions"); // how far the run got
    QTest::addColumn<CloseBy>("how");

    const struct {
        const char *name;
        QStringList actions;
    } runs[] = {
        {"stopped at start-up", {}},
        {"stopped after a run", {"Start", "End"}},
        {"stopped after a failed input", {"Start", "Next=x"}},
        {"by hand after step 0", byHand(0)},
        {"by hand after step 1", byHand(1)},
        {"by hand after step 2", byHand(2)},
        {"by hand after step 30", byHand(3)},
        {"by hand after step 10", byHand(4)},
        {"by hand after step 15", byHand(5)},
        {"by hand after step 20", byHand(6)},
        {"by hand after step 40", byHand(8)},
        {"automatic before the first tick", {"Auto"}},
        {"automatic between ticks in the loop", {"Auto", "Tick=1", "Tick", "Tick", "Tick"}},
        {"automatic after the result", {"Auto", "Tick=0", "Tick", "Tick", "Tick"}},
        {"paused", {"Auto", "Tick", "Pause"}},
        {"paused and resumed", {"Auto", "Tick", "Pause", "Pause"}},
        {"by hand, then Pause", {"Start", "Next", "Pause"}},
    };
    for (const auto &run : runs) {
        for (const auto &way : closeWays)
            QTest::addRow("%s, %s", run.name, way.name) << run.actions << way.how;
    }
}

// An accepted close hides the window and disarms the timer; nothing is stopped, printed or
// reset, and no tick follows.
void tst_Close::closingEndsTheProgram()
{
    QFETCH(QStringList, actions);
    QFETCH(CloseBy, how);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, actions));
    QCOMPARE(f.Timer1->isActive(), TForm1Probe::isAuto(f)); // armed between automatic steps
    const QStringList state = visibleState(f);
    const int nextStep = TForm1Probe::nextStep(f);
    QSignalSpy ticks(f.Timer1, &QTimer::timeout);

    QVERIFY(closeWindow(f, how));

    if (hides(how)) {
        QVERIFY(!f.isVisible());
        QVERIFY(!f.windowHandle() || !f.windowHandle()->isVisible());
    }
    QVERIFY(!f.Timer1->isActive());
    QCOMPARE(f.Timer1->remainingTime(), -1);

    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QCOMPARE(ticks.count(), 0);
    QVERIFY(!f.Timer1->isActive());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(visibleState(f), state);
    QCOMPARE(TForm1Probe::nextStep(f), nextStep);
}

void tst_Close::closingIsRefusedWhileTheBoxIsOpen_data()
{
    QTest::addColumn<QStringList>("before"); // up to the step that reads N
    QTest::addColumn<bool>("byTick");        // the timer's tick, not Next, opens the box
    QTest::addColumn<CloseBy>("how");

    const struct {
        const char *name;
        QStringList before;
        bool byTick;
    } runs[] = {
        {"by hand", {"Start"}, false},
        {"automatic", {"Auto"}, true},
        {"paused", {"Auto", "Pause"}, false},
        {"by hand, then Pause", {"Start", "Pause"}, true},
    };
    for (const auto &run : runs) {
        for (const auto &way : closeWays)
            QTest::addRow("%s, %s", run.name, way.name) << run.before << run.byTick << way.how;
    }
}

// While the box is open the window will not close; the box stays. Closing the box then counts
// as Cancel, even after something was typed, and the window can be closed as usual afterwards.
void tst_Close::closingIsRefusedWhileTheBoxIsOpen()
{
    QFETCH(QStringList, before);
    QFETCH(bool, byTick);
    QFETCH(CloseBy, how);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, before));
    TForm1Probe::setN(f, 12345);

    bool seen = false;
    bool accepted = true;
    bool windowShown = false;
    bool boxShown = false;
    bool armed = true;
    BoxAnswer answer(QStringLiteral("13"), Answer::CloseBox, [&](QInputDialog *box) {
        seen = true;
        accepted = closeWindow(f, how);
        QCoreApplication::processEvents();
        windowShown = f.isVisible();
        boxShown = box->isVisible() && QApplication::activeModalWidget() == box;
        armed = f.Timer1->isActive();
    });
    if (byTick)
        f.Timer1Timer(f.Timer1);
    else
        QTest::mouseClick(f.bbNext, Qt::LeftButton);

    QVERIFY(seen);
    QVERIFY(!accepted);
    QVERIFY(windowShown);
    QVERIFY(boxShown);
    QVERIFY(!armed);

    QVERIFY(f.isVisible());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(screenLines(f), QStringList({screenPrompt, screenInputError, screenFinished}));
    QCOMPARE(f.run().state().x_n, 12345);
    QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
    QVERIFY(!f.Timer1->isActive());

    QVERIFY(closeWindow(f, how));
    if (hides(how))
        QVERIFY(!f.isVisible());
}

QTEST_MAIN(tst_Close)
#include "tst_close.moc"
