// The run's keys: each does what a click on its button does, in every state of a run, whatever
// has the focus, and nothing while the input box is open; the buttons name their keys; and the
// keyboard's focus stays on the run's buttons when the focused one disables itself.

#include "formprobe.h"

#include <QAccessible>
#include <QKeySequence>
#include <QTest>

using namespace probe;

namespace {

QKeyCombination keyOf(const QString &name)
{
    return QKeySequence::fromString(name, QKeySequence::PortableText)[0];
}

bool showActive(TForm1 &f)
{
    f.show();
    return QTest::qWaitForWindowExposed(&f) && activate(f);
}

QWidget *widgetNamed(TForm1 &f, const QString &name)
{
    if (name == QLatin1String("tab strip"))
        return f.PageControl1->tabBar();
    return f.findChild<QWidget *>(name);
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
    const QString noBox;
    const QStringList byHand = {"Start", "Next=6", "Next"}; // stepping, before the loop's test
    const QStringList automatic = {"Auto", "Tick=6"};       // stepping by the timer, after the read
    const QStringList ended = {"Start", "End=6"};

    // Stopped.
    QTest::newRow("stopped: F8 starts") << none << "mOut"
                                        << "F8" << noBox << QStringList{"Start"};
    QTest::newRow("stopped: F7 starts") << none << "tab strip"
                                        << "F7" << noBox << QStringList{"Start"};
    QTest::newRow("stopped: Page Down starts") << none << "bbAuto"
                                               << "PgDown" << noBox << QStringList{"Start"};
    QTest::newRow("stopped: the keypad's Page Down starts")
        << none << "mOut"
        << "Num+PgDown" << noBox << QStringList{"Start"};
    QTest::newRow("stopped: F9 runs automatically") << none << "mOut"
                                                    << "F9" << noBox << QStringList{"Auto"};
    QTest::newRow("stopped: Pause does nothing") << none << "mOut"
                                                 << "Pause" << noBox << none;
    QTest::newRow("stopped: Ctrl+F2 does nothing") << none << "mOut"
                                                   << "Ctrl+F2" << noBox << none;
    QTest::newRow("stopped: Page Up does nothing") << none << "mOut"
                                                   << "PgUp" << noBox << none;
    QTest::newRow("stopped: Shift+F8 does nothing") << none << "bbStart"
                                                    << "Shift+F8" << noBox << none;
    QTest::newRow("after a run: F8 starts the next")
        << ended << "mOut"
        << "F8" << noBox << ended + QStringList{"Start"};
    QTest::newRow("after a run: Page Up does nothing") << ended << "mOut"
                                                       << "PgUp" << noBox << ended;

    // Stepping by hand.
    QTest::newRow("by hand: F8 is Next") << byHand << "mOut"
                                         << "F8" << noBox << byHand + QStringList{"Next"};
    QTest::newRow("by hand: F7 is Next") << byHand << "bbStop"
                                         << "F7" << noBox << byHand + QStringList{"Next"};
    QTest::newRow("by hand: Page Down is Next")
        << byHand << "mOut"
        << "PgDown" << noBox << byHand + QStringList{"Next"};
    QTest::newRow("by hand: F8 at the read step asks for N")
        << QStringList{"Start"} << "mOut"
        << "F8"
        << "6" << QStringList{"Start", "Next=6"};
    QTest::newRow("by hand: F9 does nothing") << byHand << "mOut"
                                              << "F9" << noBox << byHand;
    QTest::newRow("by hand: Pause is Pause") << byHand << "mOut"
                                             << "Pause" << noBox << byHand + QStringList{"Pause"};
    QTest::newRow("by hand: Ctrl+F2 is Stop") << byHand << "bbNext"
                                              << "Ctrl+F2" << noBox << byHand + QStringList{"Stop"};
    QTest::newRow("by hand: Page Up steps back")
        << byHand << "mOut"
        << "PgUp" << noBox << QStringList{"Start", "Next=6"};
    QTest::newRow("by hand: Shift+F8 steps back")
        << byHand << "tab strip"
        << "Shift+F8" << noBox << QStringList{"Start", "Next=6"};
    QTest::newRow("by hand: F8 on the program text's tab is Next")
        << byHand << "Memo1"
        << "F8" << noBox << byHand + QStringList{"Next"};
    QTest::newRow("right after Start: Page Up does nothing")
        << QStringList{"Start"} << "mOut"
        << "PgUp" << noBox << QStringList{"Start"};
    QTest::newRow("Stop forgets: Page Up after Stop and Start does nothing")
        << byHand + QStringList{"Stop", "Start"} << "mOut"
        << "PgUp" << noBox << byHand + QStringList{"Stop", "Start"};
    QTest::newRow("paused: Page Up undoes an automatic step")
        << automatic + QStringList{"Tick", "Pause"} << "mOut"
        << "PgUp" << noBox << automatic + QStringList{"Pause"};

    // Stepping by the timer.
    QTest::newRow("Auto: F8 does nothing") << automatic << "mOut"
                                           << "F8" << noBox << automatic;
    QTest::newRow("Auto: Page Down does nothing") << automatic << "mOut"
                                                  << "PgDown" << noBox << automatic;
    QTest::newRow("Auto: F9 does nothing") << automatic << "mOut"
                                           << "F9" << noBox << automatic;
    QTest::newRow("Auto: Pause is Pause") << automatic << "bbPauseAuto"
                                          << "Pause" << noBox << automatic + QStringList{"Pause"};
    QTest::newRow("Auto: Ctrl+F2 is Stop") << automatic << "mOut"
                                           << "Ctrl+F2" << noBox << automatic + QStringList{"Stop"};
    QTest::newRow("Auto: Page Up does nothing") << automatic << "mOut"
                                                << "PgUp" << noBox << automatic;
    QTest::newRow("Auto: Shift+F8 does nothing") << automatic << "mOut"
                                                 << "Shift+F8" << noBox << automatic;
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
    QVERIFY(showActive(f));
    QVERIFY(play(f, reach));
    QVERIFY(activate(f));
    QVERIFY2(focusOn(f, focus), qPrintable(focus));
    if (!entry.isNull())
        answerInputBox(entry);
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
    answerInputBox(QStringLiteral("6"), Answer::ClickOk, [&](QInputDialog *box) {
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

void tst_Keys::buttonsNameTheirKeys_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("told");

    QTest::newRow("Start") << "bbStart"
                           << "Запуск программы — F8, F7, Page Down";
    QTest::newRow("Next") << "bbNext"
                          << "Следующий шаг — F8, F7, Page Down; шаг назад — Page Up, Shift+F8";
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
    const QString noBox;
    const QStringList lastStep = {"Start", "Next=0", "Next", "Next", "Next"};
    const QStringList lastTick = {"Auto", "Tick=0", "Tick", "Tick", "Tick"};

    QTest::newRow("Space on Start") << none << "bbStart"
                                    << "Space" << noBox << "bbNext";
    QTest::newRow("Enter on Start") << none << "bbStart"
                                    << "Return" << noBox << "bbNext";
    QTest::newRow("F8 on a focused Start") << none << "bbStart"
                                           << "F8" << noBox << "bbNext";
    QTest::newRow("Space on Auto") << none << "bbAuto"
                                   << "Space" << noBox << "bbPauseAuto";
    QTest::newRow("F9 on a focused Start") << none << "bbStart"
                                           << "F9" << noBox << "bbPauseAuto";
    QTest::newRow("Pause on a focused Next") << QStringList{"Start"} << "bbNext"
                                             << "Pause" << noBox << "bbPauseAuto";
    QTest::newRow("Space on Stop") << QStringList{"Start"} << "bbStop"
                                   << "Space" << noBox << "bbStart";
    QTest::newRow("Ctrl+F2 on a focused Pause in Auto") << QStringList{"Auto"} << "bbPauseAuto"
                                                        << "Ctrl+F2" << noBox << "bbStart";
    QTest::newRow("Space on Next ends the program") << lastStep << "bbNext"
                                                    << "Space" << noBox << "bbStart";
    QTest::newRow("Space on Next, a wrong entry") << QStringList{"Start"} << "bbNext"
                                                  << "Space"
                                                  << "x"
                                                  << "bbStart";
    QTest::newRow("the timer ends the program, Pause focused") << lastTick << "bbPauseAuto"
                                                               << "Tick" << noBox << "bbStart";
    QTest::newRow("a focused screen keeps the focus") << none << "mOut"
                                                      << "F8" << noBox << "mOut";
    QTest::newRow("a focused tab strip keeps the focus") << QStringList{"Start"} << "tab strip"
                                                         << "Ctrl+F2" << noBox << "tab strip";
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
    QVERIFY(showActive(f));
    QVERIFY(play(f, reach));
    QVERIFY(activate(f));
    QVERIFY2(focusOn(f, focus), qPrintable(focus));
    if (!entry.isNull())
        answerInputBox(entry);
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
