// Run to a line: choosing a line with a click or the arrows and its mark, F4 to the chosen line
// and Ctrl+F4 to the end of the loop's pass from every state of a run, the box on the way, and
// each step taken on the way in the trace table, to be stepped back.

#include "accessible.h"
#include "formprobe.h"
#include "textrows.h"
#include "tracemodel.h"
#include "tracewindow.h"
#include "zoom.h"

#include <QTableView>
#include <QTest>

using namespace probe;

namespace {

const QColor markColor(128, 0, 0);

int rows(const TForm1 &f)
{
    return f.traceModel()->rowCount();
}

// Performs perform, where no input box is expected: one that comes all the same is cancelled,
// so that the test fails instead of waiting for it; false then.
bool withoutBox(const std::function<void()> &perform)
{
    BoxAnswer unexpected(QString(), Answer::ClickCancel);
    perform();
    const bool opened = unexpected.answered();
    unexpected.dismiss();
    if (opened)
        qWarning("the input box came, where none was expected");
    return !opened;
}

// Presses key on the window; when the run needs N on the way, the box is answered with entry.
// An entry of "-" means no box is expected: one that comes all the same is cancelled, and the
// press fails.
bool pressWithBox(TForm1 &f, QKeyCombination key, const QString &entry)
{
    if (!activate(f))
        return false;
    if (entry == QLatin1String("-"))
        return withoutBox([&] { pressKey(f, key); });
    BoxAnswer box(entry);
    pressKey(f, key);
    return box.answered();
}

// A click in the middle of a listing row, as the mouse gives it.
void clickRow(const ListingRow &row)
{
    QTest::mouseClick(row.column(), Qt::LeftButton, {},
                      row.column()->rowRect(row.index()).center());
}

// Pixels of the chosen line's mark in the gap column beside the numbers, on row line.
int markPixels(TForm1 &f, int line)
{
    const QImage shown = f.Panel8->grab().toImage();
    const QRect row = listingRows(f)[line - 1].geometry();
    const QRect column(f.Panel1->x(), f.Panel1->y() + row.y(), f.Panel1->width(), row.height());
    return countPixels(shown, markColor, column);
}

// The part of picture within area, to compare with the same part of another.
QImage part(const QImage &picture, const QRect &area)
{
    return picture.copy(area);
}

} // namespace

class tst_RunToLine : public QObject
{
    Q_OBJECT

private slots:
    void runToChosenLine_data();
    void runToChosenLine();
    void runToPassEnd_data();
    void runToPassEnd();
    void heldKeyRunsOnce_data();
    void heldKeyRunsOnce();
    void nothingWithoutAChoiceOrInAuto();
    void stepsOnTheWayGoBack();
    void clickChoosesAndShowsTheMark();
    void doubleClickChooses_data();
    void doubleClickChooses();
    void arrowsMoveTheChoice();
    void markLeavesTheNumberWhole_data();
    void markLeavesTheNumberWhole();
};

void tst_RunToLine::runToChosenLine_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("nextLine"); // 0: the run has ended
    QTest::addColumn<int>("rowsAfter");

    QTest::newRow("stopped: starts and waits for N at the box")
        << QStringList() << 12 << "13" << 12 << 4;
    QTest::newRow("N needed next: the box, then on")
        << QStringList{"Start"} << 13 << "6" << 13 << 5;
    QTest::newRow("in the loop: round to the same line")
        << QStringList{"Start", "Next=6", "Next", "Next", "Next"} << 13 << "-" << 13 << 9;
    QTest::newRow("the loop's begin stands for its first statement")
        << QStringList() << 11 << "6" << 12 << 4;
    QTest::newRow("the loop's end stands for its test")
        << QStringList{"Start", "Next=6", "Next"} << 15 << "-" << 10 << 7;
    QTest::newRow("end. runs to the end of the run")
        << QStringList{"Start", "Next=3"} << 17 << "-" << 0 << 14;
    QTest::newRow("a line behind the run: to the end")
        << QStringList{"Start", "Next=1", "Next", "Next"} << 9 << "-" << 0 << 10;
    QTest::newRow("the result line after a loop that never runs")
        << QStringList() << 16 << "0" << 16 << 4;
    QTest::newRow("a cancelled box ends the run") << QStringList() << 12 << "" << 0 << 2;
    // The declarations stand for the prompt: F4 starts the run and stops after it, before the
    // box; so does the prompt's own line and the read step's.
    for (int line = 1; line <= 8; ++line) {
        QTest::addRow("stopped, line %d: starts and stops after the prompt", line)
            << QStringList() << line << "-" << 8 << 1;
    }
    QTest::newRow("the prompt behind the run: to the end")
        << QStringList{"Start"} << 7 << "6" << 0 << 18;
}

void tst_RunToLine::runToChosenLine()
{
    QFETCH(QStringList, before);
    QFETCH(int, chosen);
    QFETCH(QString, entry);
    QFETCH(int, nextLine);
    QFETCH(int, rowsAfter);

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, before));
    f.chooseLine(chosen);
    QVERIFY(pressWithBox(f, Qt::Key_F4, entry));
    QCOMPARE(rows(f), rowsAfter);
    if (nextLine == 0) {
        QVERIFY(f.bbStart->isEnabled());
        QCOMPARE(highlightedLine(f), 0);
    } else {
        QVERIFY(f.bbNext->isEnabled());
        QCOMPARE(f.nextLine(), nextLine);
    }
    // The choice stays for the next F4.
    QCOMPARE(f.chosenLine(), chosen);
}

void tst_RunToLine::runToPassEnd_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("nextStep"); // -1: the run has ended
    QTest::addColumn<int>("rowsAfter");

    QTest::newRow("in the middle of a pass: to the test")
        << QStringList{"Start", "Next=6", "Next", "Next", "Next"} << "-" << 30 << 7;
    QTest::newRow("at the test: the whole pass")
        << QStringList{"Start", "Next=6", "Next"} << "-" << 30 << 7;
    QTest::newRow("the last test: out of the loop")
        << QStringList{"Start", "Next=1", "Next", "Next", "Next", "Next", "Next"} << "-" << 40 << 8;
    QTest::newRow("before the loop: the box, then to the first test")
        << QStringList{"Start"} << "5" << 30 << 3;
    QTest::newRow("stopped: starts") << QStringList() << "5" << 30 << 3;
    QTest::newRow("at the result: to the end")
        << QStringList{"Start", "Next=0", "Next", "Next"} << "-" << -1 << 6;
}

void tst_RunToLine::runToPassEnd()
{
    QFETCH(QStringList, before);
    QFETCH(QString, entry);
    QFETCH(int, nextStep);
    QFETCH(int, rowsAfter);

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, before));
    QVERIFY(pressWithBox(f, QKeyCombination(Qt::CTRL, Qt::Key_F4), entry));
    QCOMPARE(rows(f), rowsAfter);
    if (nextStep < 0) {
        QVERIFY(f.bbStart->isEnabled());
    } else {
        QVERIFY(f.bbNext->isEnabled());
        QCOMPARE(TForm1Probe::nextStep(f), nextStep);
    }
}

void tst_RunToLine::heldKeyRunsOnce_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("inTable"); // held while the trace table has the keyboard

    const QStringList inLoop = {"Start", "Next=6", "Next", "Next", "Next"};
    const QKeyCombination f4(Qt::Key_F4);
    const QKeyCombination ctrlF4(Qt::CTRL, Qt::Key_F4);
    QTest::newRow("F4 round the loop to the same line") << inLoop << 13 << f4 << false;
    QTest::newRow("F4 to the loop's end") << inLoop << 15 << f4 << false;
    QTest::newRow("Ctrl+F4 in the middle of a pass") << inLoop << 0 << ctrlF4 << false;
    QTest::newRow("Ctrl+F4 at the test")
        << QStringList{"Start", "Next=6", "Next"} << 0 << ctrlF4 << false;
    QTest::newRow("F4 in the trace table") << inLoop << 13 << f4 << true;
    QTest::newRow("Ctrl+F4 in the trace table") << inLoop << 0 << ctrlF4 << true;
}

// A key held down does what one press does: the keyboard's repeats of F4 and Ctrl+F4 would run
// on pass after pass while the class still reads the first.
void tst_RunToLine::heldKeyRunsOnce()
{
    QFETCH(QStringList, before);
    QFETCH(int, chosen);
    QFETCH(QKeyCombination, key);
    QFETCH(bool, inTable);

    TForm1 once;
    QVERIFY(showActive(once));
    QVERIFY(play(once, before));
    once.chooseLine(chosen);
    QVERIFY(pressWithBox(once, key, "-"));

    TForm1 held;
    QVERIFY(showActive(held));
    QVERIFY(play(held, before));
    held.chooseLine(chosen);
    QVERIFY(activate(held));
    if (inTable) {
        // The table given the keyboard, as a click on it would.
        pressKey(held, Qt::Key_F12);
        QVERIFY(held.traceWindow());
        QVERIFY(activate(*held.traceWindow()));
        auto *table = held.traceWindow()->findChild<QTableView *>();
        table->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), table);
    }
    QVERIFY(withoutBox([&] { holdKey(held, key, 4); }));
    QCOMPARE(rows(held), rows(once));
    QCOMPARE(runState(held), runState(once));
}

void tst_RunToLine::nothingWithoutAChoiceOrInAuto()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start", "Next=6"}));
    const QStringList state = runState(f);
    QVERIFY(pressWithBox(f, Qt::Key_F4, "-"));
    QCOMPARE(runState(f), state);

    f.chooseLine(14);
    QVERIFY(play(f, {"Pause"})); // Auto
    const QStringList automatic = runState(f);
    QVERIFY(pressWithBox(f, Qt::Key_F4, "-"));
    QVERIFY(pressWithBox(f, QKeyCombination(Qt::CTRL, Qt::Key_F4), "-"));
    QCOMPARE(runState(f), automatic);
    QVERIFY(f.Timer1->isActive());
}

void tst_RunToLine::stepsOnTheWayGoBack()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start", "Next=6", "Next"}));
    const QStringList before = runState(f);
    f.chooseLine(14);
    QVERIFY(pressWithBox(f, Qt::Key_F4, "-"));
    const int taken = rows(f) - 3;
    QCOMPARE(taken, 3); // the test, a := n mod 2 and s := IntToStr(a) + s
    for (int i = 0; i < taken; ++i) {
        pressKey(f, Qt::Key_PageUp);
        QCOMPARE(rows(f), 3 + taken - i - 1);
    }
    QCOMPARE(runState(f), before);
}

void tst_RunToLine::clickChoosesAndShowsTheMark()
{
    TForm1 f;
    QVERIFY(showActive(f));
    const QImage untouched = f.Panel8->grab().toImage();
    QCOMPARE(f.chosenLine(), 0);

    const QList<ListingRow> code = listingRows(f);
    clickRow(code[11]);
    QCOMPARE(f.chosenLine(), 12);
    QVERIFY(markPixels(f, 12) > 10);
    QCOMPARE(markPixels(f, 11), 0);
    QCOMPARE(QApplication::focusWidget(), f.CodePanel);
    QCOMPARE(toldText(&f),
             QStringLiteral("Выбрана строка 12: «a := n mod 2;», F4 — выполнить до неё"));

    // A click on a number chooses its line too.
    const QList<ListingRow> numbers = numberRows(f);
    clickRow(numbers[4]);
    QCOMPARE(f.chosenLine(), 5);
    QCOMPARE(markPixels(f, 12), 0);

    // Clicking the chosen line lets it go; the column is as it was.
    clickRow(code[4]);
    QCOMPARE(f.chosenLine(), 0);
    QCOMPARE(f.Panel8->grab().toImage(), untouched);

    // The mark keeps to its line at any zoom.
    clickRow(code[9]);
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    QCOMPARE(f.designFactor(), 1.25);
    QVERIFY(markPixels(f, 10) > 15);
    QCOMPARE(markPixels(f, 9) + markPixels(f, 11), 0);
}

void tst_RunToLine::doubleClickChooses_data()
{
    QTest::addColumn<int>("chosenBefore");
    QTest::addColumn<bool>("alone");
    QTest::newRow("a double click on a line") << 0 << false;
    QTest::newRow("a double click on the chosen line") << 9 << false;
    QTest::newRow("a double click on another line") << 4 << false;
    // What the browser delivers for a quick press after a press elsewhere.
    QTest::newRow("the second press alone") << 0 << true;
    QTest::newRow("the second press alone on the chosen line") << 9 << true;
}

void tst_RunToLine::doubleClickChooses()
{
    QFETCH(int, chosenBefore);
    QFETCH(bool, alone);
    TForm1 f;
    QVERIFY(showActive(f));
    const QList<ListingRow> code = listingRows(f);
    if (chosenBefore > 0)
        clickRow(code[chosenBefore - 1]);
    QCOMPARE(f.chosenLine(), chosenBefore);

    const ListingRow &row = code[8];
    const QPointF at = row.column()->rowRect(row.index()).center();
    if (alone) {
        QMouseEvent second(QEvent::MouseButtonDblClick, at, row.column()->mapToGlobal(at),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        deliverAsWindowSystem(row.column(), &second);
    } else {
        QTest::mouseDClick(row.column(), Qt::LeftButton, {}, at.toPoint());
    }
    QCOMPARE(f.chosenLine(), 9);
    QVERIFY(markPixels(f, 9) > 10);
}

void tst_RunToLine::arrowsMoveTheChoice()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start"}));
    // Without the focus on the listing the arrows choose nothing.
    f.bbNext->setFocus();
    QTest::keyClick(f.bbNext, Qt::Key_Down);
    QCOMPARE(f.chosenLine(), 0);

    f.CodePanel->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f.CodePanel, Qt::Key_Down); // from the executed line
    QCOMPARE(f.chosenLine(), 7);
    QTest::keyClick(f.CodePanel, Qt::Key_Down);
    QCOMPARE(f.chosenLine(), 8);
    QTest::keyClick(f.CodePanel, Qt::Key_Up);
    QTest::keyClick(f.CodePanel, Qt::Key_Up);
    QCOMPARE(f.chosenLine(), 6);
    QTest::keyClick(f.CodePanel, Qt::Key_End);
    QCOMPARE(f.chosenLine(), 17);
    QTest::keyClick(f.CodePanel, Qt::Key_Down);
    QCOMPARE(f.chosenLine(), 17);
    QTest::keyClick(f.CodePanel, Qt::Key_Home);
    QTest::keyClick(f.CodePanel, Qt::Key_Up);
    QCOMPARE(f.chosenLine(), 1);
    QTest::keyClick(f.CodePanel, Qt::Key_Delete);
    QCOMPARE(f.chosenLine(), 0);
    // Page Down in the listing is still the run's.
    QTest::keyClick(f.CodePanel, Qt::Key_Down);
    {
        BoxAnswer box("4");
        QTest::keyClick(f.CodePanel, Qt::Key_PageDown);
        QVERIFY(box.answered());
    }
    QCOMPARE(rows(f), 2);
}

void tst_RunToLine::markLeavesTheNumberWhole_data()
{
    QTest::addColumn<int>("steps"); // Ctrl+Plus presses after choosing; -1: full screen
    QTest::addColumn<int>("line");
    for (int steps = 0; steps < Zoom::steps().size(); ++steps) {
        const QByteArray at = QByteArray::number(Zoom::steps()[steps]) + " %";
        QTest::newRow(("17 at " + at).constData()) << steps << 17;
        QTest::newRow(("9 at " + at).constData()) << steps << 9;
    }
    QTest::newRow("17 in full screen") << -1 << 17;
}

// The mark beside the line's number, not over it: the number column reads the same with the
// mark as without, the mark is in the gap column on its row, and it is placed again after a
// zoom (the line is chosen before it).
void tst_RunToLine::markLeavesTheNumberWhole()
{
    QFETCH(int, steps);
    QFETCH(int, line);
    TForm1 f;
    QVERIFY(showActive(f));
    f.chooseLine(line);
    if (steps < 0)
        pressKey(f, Qt::Key_F11);
    for (int i = 0; i < steps; ++i)
        pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    if (steps >= 0 && qRound(f.designFactor() * 100) != Zoom::steps()[steps])
        QSKIP("this step does not fit the test's screen");
    const QImage marked = f.Panel8->grab().toImage();
    const QRect row = listingRows(f)[line - 1].geometry();
    const QRect numbers(f.NPanel->x(), f.NPanel->y() + row.y(), f.NPanel->width(), row.height());
    QVERIFY(markPixels(f, line) > 8);
    QCOMPARE(markPixels(f, line - 1), 0);
    f.chooseLine(0);
    const QImage unmarked = f.Panel8->grab().toImage();
    QVERIFY(countPixelsWhere(
                unmarked, [](QColor c) { return c != Qt::white; }, numbers) > 0);
    QCOMPARE(part(marked, numbers), part(unmarked, numbers));
    // The numbers keep the design's colour.
    QCOMPARE(countPixels(unmarked, QColor(128, 0, 0), numbers), 0);
}

QTEST_MAIN(tst_RunToLine)
#include "tst_runtoline.moc"
