// The window on Qt's native Wayland platform, as a user who sets QT_QPA_PLATFORM=wayland or has
// no X display gets it: run only under a compositor (ctest's tst_wayland runs it on a headless
// weston through with-weston.sh). A whole run by hand and by Auto, the input box as the
// window's transient child, the run's keys, the zoom and full screen, the fixed size that a
// compositor reads as "do not resize", and the trace table over the window.

#include "design.h"
#include "formprobe.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace probe;

namespace {

// What the input box looked like to the platform while it was open.
struct BoxSeen {
    bool exposed = false;
    QWindow *transientParent = nullptr;
    QSize size;
    QSize minimum;
    QSize maximum;
};

BoxAnswer expectBoxSeen(const QString &entry, BoxSeen &seen)
{
    return BoxAnswer(entry, Answer::ClickOk, [&seen](QInputDialog *box) {
        seen.exposed = QTest::qWaitForWindowExposed(box);
        QWindow *w = box->windowHandle();
        seen.transientParent = w ? w->transientParent() : nullptr;
        seen.size = box->size();
        seen.minimum = w ? w->minimumSize() : QSize();
        seen.maximum = w ? w->maximumSize() : QSize();
    });
}

// Qt's Wayland platform cannot ask for the activation (the compositor gives it, here when the
// window is mapped), so QTest::qWaitForWindowActive only waits for the exposure there.
[[nodiscard]] bool waitForFocus(const QWidget &w)
{
    return QTest::qWaitFor([&w] { return QGuiApplication::focusWindow() == w.windowHandle(); },
                           5000);
}

QSize scaled(QSize s, qreal factor)
{
    return QSize(qRound(s.width() * factor), qRound(s.height() * factor));
}

} // namespace

class tst_Wayland : public QObject
{
    Q_OBJECT

private slots:
    void runsNatively();
    void sizeIsFixed();
    void wholeRun_data();
    void wholeRun();
    void inputBoxIsTheWindowsTransientChild();
    void keysPlayALesson();
    void zoomAndFullScreen();
    void traceTableStaysOverTheWindow();
};

void tst_Wayland::runsNatively()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

// Minimum = maximum on the platform's window is what a compositor reads as "do not resize";
// the size is the client area, whatever decoration the platform draws round it.
void tst_Wayland::sizeIsFixed()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QWindow *w = f.windowHandle();
    QVERIFY(w);
    QCOMPARE(f.size(), design::client);
    QCOMPARE(w->minimumSize(), design::client);
    QCOMPARE(w->maximumSize(), design::client);
    QCOMPARE(w->windowStates(), Qt::WindowNoState);
}

void tst_Wayland::wholeRun_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("binary");
    QTest::newRow("by hand, N = 13") << false << "13"
                                     << "1101";
    QTest::newRow("by Auto, N = 6") << true << "6"
                                    << "110";
}

void tst_Wayland::wholeRun()
{
    QFETCH(bool, automatic);
    QFETCH(QString, entry);
    QFETCH(QString, binary);

    TForm1 f;
    QVERIFY(showAndWait(f));
    const QList<int> steps = playRun(f, entry, automatic);
    QVERIFY2(!steps.contains(-1), "the run did not end, or its input box never came");
    QCOMPARE(screenLines(f),
             (QStringList{screenPrompt + entry, screenResult(binary), screenFinished}));
    QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
}

void tst_Wayland::inputBoxIsTheWindowsTransientChild()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, {"Start"}));
    BoxSeen seen;
    {
        BoxAnswer box = expectBoxSeen(QStringLiteral("7"), seen);
        QTest::mouseClick(f.bbNext, Qt::LeftButton);
        QVERIFY(box.answered());
    }
    QVERIFY2(seen.exposed, "the compositor never showed the input box");
    // Wayland lets no client place a window: the box's parent is how the compositor knows
    // where it belongs.
    QCOMPARE(seen.transientParent, f.windowHandle());
    QCOMPARE(seen.minimum, seen.size);
    QCOMPARE(seen.maximum, seen.size);
    QCOMPARE(screenLines(f).first(), screenPrompt + "7");
}

// The window-wide keys go through the compositor's keyboard focus, which the input box takes
// and gives back.
void tst_Wayland::keysPlayALesson()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY2(waitForFocus(f), "the compositor did not give the window the keyboard");
    pressKey(f, QKeyCombination(Qt::Key_F8)); // Start
    QCOMPARE(enabledButtons(f), QStringLiteral("Next Stop Pause"));
    {
        BoxAnswer box(QStringLiteral("2"));
        pressKey(f, QKeyCombination(Qt::Key_PageDown)); // the read step
        QVERIFY(box.answered());
    }
    QVERIFY2(waitForFocus(f), "the window did not get the keyboard back from the box");
    while (!f.bbStart->isEnabled() && TForm1Probe::nextStep(f) != 70)
        pressKey(f, QKeyCombination(Qt::Key_F8));
    pressKey(f, QKeyCombination(Qt::Key_PageUp)); // one step back
    QVERIFY(TForm1Probe::nextStep(f) != 70);
    pressKey(f, QKeyCombination(Qt::ControlModifier, Qt::Key_F2)); // Stop
    QCOMPARE(screenLines(f).last(), screenFinished);
    QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
}

// The compositor takes each size the window asks for, and gives it the whole output in full
// screen; the headless output (1280 x 1024) has room for 125 % but not for 150 %.
void tst_Wayland::zoomAndFullScreen()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY2(waitForFocus(f), "the compositor did not give the window the keyboard");
    const QKeyCombination zoomIn(Qt::ControlModifier, Qt::Key_Plus);
    pressKey(f, zoomIn);
    const QSize at125 = scaled(design::client, 1.25);
    TRY_COMPARE(f.size(), at125);
    QCOMPARE(f.windowHandle()->minimumSize(), at125);
    QCOMPARE(f.windowHandle()->maximumSize(), at125);
    pressKey(f, zoomIn);
    QTest::qWait(200);
    QCOMPARE(f.size(), at125);

    pressKey(f, QKeyCombination(Qt::Key_F11));
    TRY_VERIFY(f.isFullScreen());
    TRY_COMPARE(f.size(), f.screen()->geometry().size());
    pressKey(f, QKeyCombination(Qt::Key_Escape));
    TRY_VERIFY(!f.isFullScreen());
    TRY_COMPARE(f.size(), at125);

    pressKey(f, QKeyCombination(Qt::ControlModifier, Qt::Key_0));
    TRY_COMPARE(f.size(), design::client);
}

// The trace table is the window's transient child, which compositors keep over it, and it
// opens without the keyboard: the run's keys go on stepping.
void tst_Wayland::traceTableStaysOverTheWindow()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY2(waitForFocus(f), "the compositor did not give the window the keyboard");
    pressKey(f, QKeyCombination(Qt::Key_F12));
    TraceWindow *table = f.traceWindow();
    QVERIFY(table);
    QVERIFY(QTest::qWaitForWindowExposed(table));
    QCOMPARE(table->windowHandle()->transientParent(), f.windowHandle());
    QVERIFY(!table->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY2(waitForFocus(f), "the table took the keyboard");
    pressKey(f, QKeyCombination(Qt::Key_PageDown)); // Start
    QCOMPARE(f.traceModel()->rowCount(), 1);
    pressKey(f, QKeyCombination(Qt::Key_F12));
    QVERIFY(!table->isVisible());
}

QTEST_MAIN(tst_Wayland)
#include "tst_wayland.moc"
