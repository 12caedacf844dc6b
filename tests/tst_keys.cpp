// The run's keys: each does what a click on its button does, in every state of a run, whatever
// has the focus, and nothing while the input box is open; the buttons name their keys; and the
// keyboard's focus stays on the run's buttons when the focused one disables itself.

#include "formprobe.h"

#include <QAccessible>
#include <QKeySequence>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

using namespace probe;

namespace {

QKeyCombination keyOf(const QString &name)
{
    return QKeySequence::fromString(name, QKeySequence::PortableText)[0];
}

QWidget *widgetNamed(TForm1 &f, const QString &name)
{
    if (name == QLatin1String("tab strip"))
        return f.PageControl1->tabBar();
    return componentNamed(f, name);
}

// Gives the focus to the widget named, showing its tab first.
bool focusOn(TForm1 &f, const QString &name)
{
    QWidget *w = widgetNamed(f, name);
    if (!w)
        return false;
    if (w == f.Memo1)
        f.PageControl1->setCurrentIndex(1);
    w->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == w;
}

// Shows the window, plays reach on it and gives the focus to the widget named focus.
bool reachWithFocus(TForm1 &f, const QStringList &reach, const QString &focus)
{
    if (!showActive(f) || !play(f, reach) || !activate(f))
        return false;
    if (focusOn(f, focus))
        return true;
    qWarning("the focus did not go to %s", qPrintable(focus));
    return false;
}

// A row of keyActsAsItsButton: after reach, with the focus on focus, key does what sameAs does
// by clicks; entry answers the box the key opens (none when null).
void keyRow(const char *name, const QStringList &reach, const char *focus, const char *key,
            const QStringList &sameAs, const QString &entry = QString())
{
    QTest::newRow(name) << reach << QString::fromUtf8(focus) << QString::fromUtf8(key) << entry
                        << sameAs;
}

// A row of focusStaysOnTheRun: after reach, with the focus on focus, press leaves the focus on
// focusAfter; entry answers the box the press opens (none when null).
void focusRow(const char *name, const QStringList &reach, const char *focus, const char *press,
              const char *focusAfter, const QString &entry = QString())
{
    QTest::newRow(name) << reach << QString::fromUtf8(focus) << QString::fromUtf8(press) << entry
                        << QString::fromUtf8(focusAfter);
}

QString nameOf(QWidget *w)
{
    return w ? w->objectName() : QStringLiteral("<none>");
}

} // namespace

class tst_Keys : public QObject
{
    Q_OBJECT

private slots:
    void keyActsAsItsButton_data();
    void keyActsAsItsButton();
    void keysWhileTheBoxIsOpen_data();
    void keysWhileTheBoxIsOpen();
    void screenKeepsItsSelectionKeys();
    void pageKeysScrollTheScreenWhenNotStepping_data();
    void pageKeysScrollTheScreenWhenNotStepping();
    void heldKeys_data();
    void heldKeys();
    void buttonsNameTheirKeys_data();
    void buttonsNameTheirKeys();
    void focusStaysOnTheRun_data();
    void focusStaysOnTheRun();
};

void tst_Keys::keyActsAsItsButton_data()
{
    QTest::addColumn<QStringList>("reach"); // played on the window before the key
    QTest::addColumn<QString>("focus");     // the widget that has the focus when the key comes
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("entry");      // the answer when the key opens the box; null: no box
    QTest::addColumn<QStringList>("sameAs"); // played on a second window, by mouse clicks

    const QStringList none;
    const QStringList byHand = {"Start", "Next=6", "Next"}; // stepping, before the loop's test
    const QStringList automatic = {"Auto", "Tick=6"};       // stepping by the timer, after the read
    const QStringList ended = {"Start", "End=6"};

    // Stopped.
    keyRow("stopped: F8 starts", none, "mOut", "F8", QStringList{"Start"});
    keyRow("stopped: F7 starts", none, "tab strip", "F7", QStringList{"Start"});
    keyRow("stopped: Page Down starts", none, "bbAuto", "PgDown", QStringList{"Start"});
    keyRow("stopped: the keypad's Page Down starts", none, "mOut", "Num+PgDown",
           QStringList{"Start"});
    keyRow("stopped: F9 runs automatically", none, "mOut", "F9", QStringList{"Auto"});
    keyRow("stopped: Pause does nothing", none, "mOut", "Pause", none);
    keyRow("stopped: Ctrl+F2 does nothing", none, "mOut", "Ctrl+F2", none);
    keyRow("stopped: Page Up does nothing", none, "mOut", "PgUp", none);
    keyRow("stopped: Shift+F8 does nothing", none, "bbStart", "Shift+F8", none);
    keyRow("after a run: F8 starts the next", ended, "mOut", "F8", ended + QStringList{"Start"});
    keyRow("after a run: Page Up does nothing", ended, "mOut", "PgUp", ended);

    // Stepping by hand.
    keyRow("by hand: F8 is Next", byHand, "mOut", "F8", byHand + QStringList{"Next"});
    keyRow("by hand: F7 is Next", byHand, "bbStop", "F7", byHand + QStringList{"Next"});
    keyRow("by hand: Page Down is Next", byHand, "mOut", "PgDown", byHand + QStringList{"Next"});
    keyRow("by hand: F8 at the read step asks for N", QStringList{"Start"}, "mOut", "F8",
           QStringList{"Start", "Next=6"}, "6");
    keyRow("by hand: F9 does nothing", byHand, "mOut", "F9", byHand);
    keyRow("by hand: Pause is Pause", byHand, "mOut", "Pause", byHand + QStringList{"Pause"});
    keyRow("by hand: Ctrl+F2 is Stop", byHand, "bbNext", "Ctrl+F2", byHand + QStringList{"Stop"});
    keyRow("by hand: Page Up steps back", byHand, "mOut", "PgUp", QStringList{"Start", "Next=6"});
    keyRow("by hand: Shift+F8 steps back", byHand, "tab strip", "Shift+F8",
           QStringList{"Start", "Next=6"});
    keyRow("by hand: F8 on the program text's tab is Next", byHand, "Memo1", "F8",
           byHand + QStringList{"Next"});
    keyRow("right after Start: Page Up does nothing", QStringList{"Start"}, "mOut", "PgUp",
           QStringList{"Start"});
    keyRow("Stop forgets: Page Up after Stop and Start does nothing",
           byHand + QStringList{"Stop", "Start"}, "mOut", "PgUp",
           byHand + QStringList{"Stop", "Start"});
    keyRow("paused: Page Up undoes an automatic step", automatic + QStringList{"Tick", "Pause"},
           "mOut", "PgUp", automatic + QStringList{"Pause"});

    // Stepping by the timer.
    keyRow("Auto: F8 does nothing", automatic, "mOut", "F8", automatic);
    keyRow("Auto: Page Down does nothing", automatic, "mOut", "PgDown", automatic);
    keyRow("Auto: F9 does nothing", automatic, "mOut", "F9", automatic);
    keyRow("Auto: Pause is Pause", automatic, "bbPauseAuto", "Pause",
           automatic + QStringList{"Pause"});
    keyRow("Auto: Ctrl+F2 is Stop", automatic, "mOut", "Ctrl+F2", automatic + QStringList{"Stop"});
    keyRow("Auto: Page Up does nothing", automatic, "mOut", "PgUp", automatic);
    keyRow("Auto: Shift+F8 does nothing", automatic, "mOut", "Shift+F8", automatic);
}

// A key leaves the window and the run exactly as a click on its button would have, or, where
// that button is disabled, exactly as they were.
void tst_Keys::keyActsAsItsButton()
{
    QFETCH(QStringList, reach);
    QFETCH(QString, focus);
    QFETCH(QString, key);
    QFETCH(QString, entry);
    QFETCH(QStringList, sameAs);

    TForm1 clicked;
    QVERIFY(showActive(clicked));
    QVERIFY(play(clicked, sameAs));
    const QStringList expected = runState(clicked);
    clicked.hide();

    TForm1 f;
    QVERIFY(reachWithFocus(f, reach, focus));
    std::optional<BoxAnswer> box;
    if (!entry.isNull())
        box.emplace(entry);
    pressKey(f, keyOf(key));
    QCOMPARE(runState(f), expected);
}

void tst_Keys::keysWhileTheBoxIsOpen_data()
{
    QTest::addColumn<bool>("automatic"); // the box opened by the timer's tick, not by Next
    QTest::addColumn<QString>("key");

    for (const bool automatic : {false, true}) {
        for (const char *key : {"F8", "PgDown", "F9", "Pause", "Ctrl+F2", "PgUp", "Shift+F8"}) {
            QTest::addRow("%s, %s", automatic ? "Auto" : "by hand", key)
                << automatic << QString::fromLatin1(key);
        }
    }
}

// While the input box is open the window's keys do nothing: neither the run nor the box
// changes, and the box, answered, reads N as ever.
void tst_Keys::keysWhileTheBoxIsOpen()
{
    QFETCH(bool, automatic);
    QFETCH(QString, key);

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {automatic ? "Auto" : "Start"}));
    QVERIFY(activate(f));

    QStringList before, during;
    QString typed = QStringLiteral("<box not seen>");
    bool stillOpen = false;
    const BoxAnswer answer =
        expectInputBox(QStringLiteral("6"), Answer::ClickOk, [&](QInputDialog *box) {
            before = runState(f);
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                            keyOf(key).key(), keyOf(key).keyboardModifiers());
            during = runState(f);
            stillOpen = box->isVisible() && activeInputBox() == box;
            typed = box->findChild<QLineEdit *>()->text();
        });
    if (automatic)
        f.Timer1Timer(f.Timer1);
    else
        QTest::mouseClick(f.bbNext, Qt::LeftButton);

    QCOMPARE(during, before);
    QVERIFY(stillOpen);
    QCOMPARE(typed, QString());
    QCOMPARE(TForm1Probe::nextStep(f), 2);
    QCOMPARE(screenLines(f), QStringList{QStringLiteral("Введите N: 6")});
}

// Shift with Page Up or Page Down is no run key: on the focused screen it selects, as before.
void tst_Keys::screenKeepsItsSelectionKeys()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start", "End=6"}));
    QVERIFY(activate(f));
    QVERIFY(focusOn(f, QStringLiteral("mOut")));
    const QStringList before = runState(f);

    QTest::keyClick(f.mOut, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(f.mOut, Qt::Key_PageDown, Qt::ShiftModifier);
    const QString selected = f.mOut->textCursor().selectedText();
    QVERIFY2(selected.startsWith(screenLines(f).first() + QChar::ParagraphSeparator),
             qPrintable(selected));
    QTest::keyClick(f.mOut, Qt::Key_PageUp, Qt::ShiftModifier);
    QCOMPARE(f.mOut->textCursor().selectedText(), QString());
    QCOMPARE(runState(f), before);
}

void tst_Keys::pageKeysScrollTheScreenWhenNotStepping_data()
{
    QTest::addColumn<QStringList>("reach");
    QTest::addColumn<QString>("key");
    QTest::newRow("Page Up in Auto") << QStringList{"Auto", "Tick=5", "Tick"} << "PgUp";
    QTest::newRow("Page Down in Auto") << QStringList{"Auto", "Tick=5", "Tick"} << "PgDown";
    QTest::newRow("Page Up when stopped") << QStringList{} << "PgUp";
}

// Page Up and Page Down step only while Next can be pressed (and Page Down starts a run when
// stopped); otherwise they reach the focused screen and scroll it, as the README promises for a
// run in Auto.
void tst_Keys::pageKeysScrollTheScreenWhenNotStepping()
{
    QFETCH(QStringList, reach);
    QFETCH(QString, key);
    TForm1 f;
    QVERIFY(reachWithFocus(f, reach, QStringLiteral("mOut")));
    // A long screen, as after a lesson's many runs; the run's own lines stay last.
    const QString lines = QStringLiteral("line\n").repeated(200);
    f.mOut->moveCursor(QTextCursor::Start);
    f.mOut->insertPlainText(lines);
    QScrollBar *bar = f.mOut->verticalScrollBar();
    const bool up = key == QLatin1String("PgUp");
    bar->setValue(up ? bar->maximum() : bar->minimum());
    f.mOut->moveCursor(up ? QTextCursor::End : QTextCursor::Start);
    const int before = bar->value();
    const QStringList stateBefore = visibleState(f);
    pressKey(f, keyOf(key));
    QVERIFY2(bar->value() != before, "the screen did not scroll");
    QCOMPARE(visibleState(f), stateBefore);
}

void tst_Keys::heldKeys_data()
{
    QTest::addColumn<QStringList>("reach");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("repeats");
    QTest::addColumn<QStringList>("sameAs"); // clicks that do what holding the key does
    QTest::addColumn<bool>("firstPress");    // false: the repeats alone, the press missed

    const QStringList byHand = {"Start", "Next=13", "Next"};
    QTest::newRow("repeated Ctrl+F2 alone does not stop")
        << byHand << "Ctrl+F2" << 3 << QStringList{} << false;
    QTest::newRow("repeated Pause alone does not toggle")
        << byHand << "Pause" << 3 << QStringList{} << false;
    QTest::newRow("repeated F9 alone does not start")
        << QStringList{} << "F9" << 3 << QStringList{} << false;
    QTest::newRow("repeated F8 alone steps")
        << byHand << "F8" << 2 << QStringList{"Next", "Next"} << false;
    QTest::newRow("held Pause toggles once")
        << byHand << "Pause" << 3 << QStringList{"Pause"} << true;
    QTest::newRow("held Ctrl+F2 stops once")
        << byHand << "Ctrl+F2" << 3 << QStringList{"Stop"} << true;
    QTest::newRow("held F9 starts once")
        << QStringList{} << "F9" << 3 << QStringList{"Auto"} << true;
    QTest::newRow("held F8 steps on")
        << byHand << "F8" << 3 << QStringList{"Next", "Next", "Next", "Next"} << true;
    QTest::newRow("held Page Down steps on")
        << byHand << "PgDown" << 2 << QStringList{"Next", "Next", "Next"} << true;
    QTest::newRow("held Page Up goes back on")
        << QStringList{"Start", "Next=13", "Next", "Next", "Next", "Next"} << "PgUp" << 2
        << QStringList{"Back", "Back", "Back"} << true;
}

// Holding a key down: the stepping keys repeat, a toggle or a stop acts once.
void tst_Keys::heldKeys()
{
    QFETCH(QStringList, reach);
    QFETCH(QString, key);
    QFETCH(int, repeats);
    QFETCH(QStringList, sameAs);
    QFETCH(bool, firstPress);

    TForm1 expected;
    QVERIFY(reachWithFocus(expected, reach, QStringLiteral("mOut")));
    for (const QString &action : sameAs) {
        if (action == QLatin1String("Back"))
            expected.stepBack();
        else
            QVERIFY(play(expected, {action}));
    }

    TForm1 f;
    QVERIFY(reachWithFocus(f, reach, QStringLiteral("mOut")));
    holdKey(f, keyOf(key), repeats, firstPress);
    QCOMPARE(runState(f), runState(expected));
}

void tst_Keys::buttonsNameTheirKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("told");

    QTest::newRow("Start") << "bbStart"
                           << "Запуск программы — F8, F7, Page Down; трассировочная таблица — "
                              "F12, Ctrl+T; предскажи шаг — F6";
    QTest::newRow("Next") << "bbNext"
                          << "Следующий шаг — F8, F7, Page Down; шаг назад — Page Up, Shift+F8; "
                             "до выбранной строки — F4; до конца прохода цикла — Ctrl+F4; "
                             "предскажи шаг — F6";
    QTest::newRow("Stop") << "bbStop"
                          << "Остановить программу — Ctrl+F2";
    QTest::newRow("Auto") << "bbAuto"
                          << "Автоматическое выполнение — F9";
    QTest::newRow("Pause") << "bbPauseAuto"
                           << "Пауза или продолжение — Pause";
}

// Each button's tooltip names its keys in Russian, and a screen reader hears the same as its
// description, enabled or not.
void tst_Keys::buttonsNameTheirKeys()
{
    QFETCH(QString, button);
    QFETCH(QString, told);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(classroomReady(f));
    QWidget *b = f.findChild<QWidget *>(button);
    QVERIFY(b);
    QCOMPARE(b->toolTip(), told);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Description), told);
}

void tst_Keys::focusStaysOnTheRun_data()
{
    QTest::addColumn<QStringList>("reach");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("press"); // a key, or "Tick" for the timer
    QTest::addColumn<QString>("entry"); // the answer when the box opens; null: no box
    QTest::addColumn<QString>("focusAfter");

    const QStringList none;
    const QStringList lastStep = {"Start", "Next=0", "Next", "Next", "Next"};
    const QStringList lastTick = {"Auto", "Tick=0", "Tick", "Tick", "Tick"};

    focusRow("Space on Start", none, "bbStart", "Space", "bbNext");
    focusRow("Enter on Start", none, "bbStart", "Return", "bbNext");
    focusRow("F8 on a focused Start", none, "bbStart", "F8", "bbNext");
    focusRow("Space on Auto", none, "bbAuto", "Space", "bbPauseAuto");
    focusRow("F9 on a focused Start", none, "bbStart", "F9", "bbPauseAuto");
    focusRow("Pause on a focused Next", QStringList{"Start"}, "bbNext", "Pause", "bbPauseAuto");
    // Pause stays enabled both ways, so the focus stays on it: the next Space resumes.
    focusRow("Space on Pause in Auto", QStringList{"Auto"}, "bbPauseAuto", "Space", "bbPauseAuto");
    focusRow("the Pause key on a focused Pause in Auto", QStringList{"Auto"}, "bbPauseAuto",
             "Pause", "bbPauseAuto");
    focusRow("Space on Pause by hand", QStringList{"Start"}, "bbPauseAuto", "Space", "bbPauseAuto");
    focusRow("Space on Pause in Auto, then on Pause by hand", QStringList{"Auto", "Pause"},
             "bbPauseAuto", "Space", "bbPauseAuto");
    focusRow("Space on Stop", QStringList{"Start"}, "bbStop", "Space", "bbStart");
    focusRow("Ctrl+F2 on a focused Pause in Auto", QStringList{"Auto"}, "bbPauseAuto", "Ctrl+F2",
             "bbStart");
    focusRow("Space on Next ends the program", lastStep, "bbNext", "Space", "bbStart");
    focusRow("Space on Next, a wrong entry", QStringList{"Start"}, "bbNext", "Space", "bbStart",
             "x");
    focusRow("the timer ends the program, Pause focused", lastTick, "bbPauseAuto", "Tick",
             "bbStart");
    focusRow("a focused screen keeps the focus", none, "mOut", "F8", "mOut");
    focusRow("a focused tab strip keeps the focus", QStringList{"Start"}, "tab strip", "Ctrl+F2",
             "tab strip");
}

// When a press disables the button that has the focus, the focus goes to the button that goes
// on with the run, so that the next Space goes on too; elsewhere the focus stays put.
void tst_Keys::focusStaysOnTheRun()
{
    QFETCH(QStringList, reach);
    QFETCH(QString, focus);
    QFETCH(QString, press);
    QFETCH(QString, entry);
    QFETCH(QString, focusAfter);

    TForm1 f;
    QVERIFY(reachWithFocus(f, reach, focus));
    std::optional<BoxAnswer> box;
    if (!entry.isNull())
        box.emplace(entry);
    if (press == QLatin1String("Tick"))
        f.Timer1Timer(f.Timer1);
    else
        pressKey(f, keyOf(press));

    QWidget *expected = widgetNamed(f, focusAfter);
    QCOMPARE(nameOf(f.focusWidget()), nameOf(expected));
    QVERIFY(activate(f));
    QCOMPARE(nameOf(QApplication::focusWidget()), nameOf(expected));
}

QTEST_MAIN(tst_Keys)
#include "tst_keys.moc"
