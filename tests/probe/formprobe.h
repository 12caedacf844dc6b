#pragma once

// What the tests and the benchmarks need to drive the real window and read back what a user
// sees.

#include "Unit1.h"
#include "bitbtn.h"
#include "fonts.h"
#include "label.h"
#include "listing.h"
#include "pagecontrol.h"
#include "panel.h"
#include "runtable.h"
#include "textrows.h"
#include "timer.h"

#include <QAbstractAnimation>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <qtestspontaneevent.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// QTRY_VERIFY and QTRY_COMPARE, as Qt Test has them. Since Qt 6.7 those macros take their
// timeout as std::chrono::milliseconds and narrow its count to int inside their expansion, which
// -Wconversion then reports at every use; the narrowing is Qt's own and harmless, so it is
// silenced for the macro alone and the rest of the test keeps the warning.
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
#define PROBE_QTRY(...)                                                                            \
    do {                                                                                           \
        _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"")          \
            __VA_ARGS__;                                                                           \
        _Pragma("GCC diagnostic pop")                                                              \
    } while (false)
#else
#define PROBE_QTRY(...)                                                                            \
    do {                                                                                           \
        __VA_ARGS__;                                                                               \
    } while (false)
#endif
#define TRY_VERIFY(...) PROBE_QTRY(QTRY_VERIFY(__VA_ARGS__))
#define TRY_VERIFY_WITH_TIMEOUT(...) PROBE_QTRY(QTRY_VERIFY_WITH_TIMEOUT(__VA_ARGS__))
#define TRY_COMPARE(...) PROBE_QTRY(QTRY_COMPARE(__VA_ARGS__))
#define TRY_COMPARE_WITH_TIMEOUT(...) PROBE_QTRY(QTRY_COMPARE_WITH_TIMEOUT(__VA_ARGS__))

struct RunProbe {
    static void setNextStep(Run &run, int step) { run.m_state.NextStep = step; }
    static void setN(Run &run, qint32 n) { run.m_state.x_n = n; }
};

struct TForm1Probe {
    static int nextStep(const TForm1 &f) { return f.run().state().NextStep; }
    static void setNextStep(TForm1 &f, int step) { RunProbe::setNextStep(f.m_run, step); }
    static bool isAuto(const TForm1 &f) { return f.run().state().Auto; }
    // Gives n a value as a former run would have left it.
    static void setN(TForm1 &f, qint32 n) { RunProbe::setN(f.m_run, n); }
    static void doStep(TForm1 &f) { f.DoStep(); }
    static void markCell(TForm1 &f, Panel *cell, int mark) { f.MarkCell(cell, mark); }
    static void showValue(TForm1 &f, Panel *cell, const QString &text, bool written)
    {
        f.ShowValue(cell, text, written);
    }
    static void highlightLine(TForm1 &f, int k) { f.HighlightLine(k); }
    static void colorCodeLines(TForm1 &f, const LineSet &lines) { f.ColorCodeLines(lines); }
};

namespace probe {

// The demonstrated program as a reader of the window sees it, written out here rather than
// taken from the program, so that a changed line shows up.
inline const QStringList listing = {
    "program lab;",
    "uses sysutils;",
    "var ",
    "  a, n: integer;",
    "  s: string;",
    "begin",
    "  write('Введите N: ');",
    "  readln(n);",
    "  s := '';",
    "  while n>0 do",
    "  begin",
    "    a := n mod 2;",
    "    s := IntToStr(a) + s;",
    "    n := n div 2;",
    "  end;",
    "  writeln('В двоичной = ', s);",
    "end.",
};

// How a test answers the input box.
enum class Answer { ClickOk, PressEnter, ClickCancel, PressEscape, CloseBox };

// How a log names an answer.
inline const char *answerName(Answer how)
{
    switch (how) {
    case Answer::ClickOk:
        return "OK";
    case Answer::PressEnter:
        return "Enter";
    case Answer::ClickCancel:
        return "Cancel";
    case Answer::PressEscape:
        return "Escape";
    case Answer::CloseBox:
        return "close";
    }
    return "?";
}

inline QInputDialog *activeInputBox()
{
    return qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
}

inline QPushButton *boxButton(QInputDialog *box, QDialogButtonBox::StandardButton which)
{
    auto *buttons = box->findChild<QDialogButtonBox *>();
    return buttons ? buttons->button(which) : nullptr;
}

// Types text into the box's edit and answers the box as told. Returns false, with a warning
// saying why, when the box lacks what the answer needs.
inline bool answerBox(QInputDialog *box, const QString &text, Answer how)
{
    auto *edit = box->findChild<QLineEdit *>();
    if (!edit) {
        qWarning("probe: the input box has no edit");
        return false;
    }
    // Typed key by key where QTest can (printable ASCII); anything else (a NUL, a tab, other
    // scripts' digits) arrives as a paste would.
    const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f;
    });
    if (typeable)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
    const auto click = [box](QDialogButtonBox::StandardButton which, const char *name) {
        QPushButton *b = boxButton(box, which);
        if (!b) {
            qWarning("probe: the input box has no %s button", name);
            return false;
        }
        b->click();
        return true;
    };
    switch (how) {
    case Answer::ClickOk:
        return click(QDialogButtonBox::Ok, "OK");
    case Answer::PressEnter:
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    case Answer::ClickCancel:
        return click(QDialogButtonBox::Cancel, "Cancel");
    case Answer::PressEscape:
        QTest::keyClick(edit, Qt::Key_Escape);
        return true;
    case Answer::CloseBox:
        box->close();
        return true;
    }
    return false;
}

// How long a box may take to come up before its answer gives up.
constexpr int boxDeadlineMs = 5000;

// The answer to one input box, owned by the test that expects the box: while it lives, it waits
// for the box to come up, lets inspect look at it, types text into its edit and answers it.
// Make it before the click or the tick that opens the box and keep it until the box has been
// answered. It gives up at its deadline, and when it dies with the box never answered it fails
// the test it belongs to, so a box that does not open cannot be answered in a later test.
class BoxAnswer
{
public:
    explicit BoxAnswer(const QString &text, Answer how = Answer::ClickOk,
                       std::function<void(QInputDialog *)> inspect = {})
        : m_state(std::make_unique<State>())
    {
        State *state = m_state.get();
        state->deadline.start();
        state->poll.setInterval(0);
        QObject::connect(&state->poll, &QTimer::timeout, [state, text, how, inspect] {
            QInputDialog *box = activeInputBox();
            if (!box || !box->isVisible()) {
                if (state->deadline.elapsed() > boxDeadlineMs)
                    state->poll.stop();
                return;
            }
            state->poll.stop();
            if (inspect)
                inspect(box);
            state->answered = answerBox(box, text, how);
        });
        state->poll.start();
    }
    BoxAnswer(BoxAnswer &&) = default;
    BoxAnswer &operator=(BoxAnswer &&) = default;
    ~BoxAnswer()
    {
        if (!m_state || m_state->answered || m_state->dismissed)
            return;
        m_state->poll.stop();
        if (!QTest::currentTestFailed())
            QTest::qFail("the input box was expected but never answered", __FILE__, __LINE__);
    }

    bool answered() const { return m_state->answered; }
    bool deadlinePassed() const { return m_state->deadline.elapsed() > boxDeadlineMs; }
    // Stops waiting without failing: the caller reports the missing box itself.
    void dismiss()
    {
        m_state->poll.stop();
        m_state->dismissed = true;
    }

private:
    struct State {
        QTimer poll;
        QElapsedTimer deadline;
        bool answered = false;
        bool dismissed = false;
    };
    std::unique_ptr<State> m_state;
};

// Expects the input box: keep the result until the box has been answered.
[[nodiscard]] inline BoxAnswer expectInputBox(const QString &text, Answer how = Answer::ClickOk,
                                              std::function<void(QInputDialog *)> inspect = {})
{
    return BoxAnswer(text, how, std::move(inspect));
}

// The older form, for callers that keep no answer: the answer belongs to the test function (and
// data row) that armed it, stops when that one is over or at the deadline, and so can never
// answer a later test's box; a box that never came is reported as a warning.
inline void answerInputBox(const QString &text, Answer how = Answer::ClickOk,
                           std::function<void(QInputDialog *)> inspect = {})
{
    auto *answer = new BoxAnswer(text, how, std::move(inspect));
    auto *watch = new QTimer;
    watch->setInterval(0);
    const QByteArray function = QTest::currentTestFunction();
    const QByteArray row = QTest::currentDataTag();
    QObject::connect(watch, &QTimer::timeout, watch, [=] {
        const bool sameTest =
            function == QTest::currentTestFunction() && row == QTest::currentDataTag();
        if (!answer->answered() && sameTest && !answer->deadlinePassed())
            return;
        if (!answer->answered())
            qWarning("probe: the input box expected in %s was never answered",
                     function.constData());
        answer->dismiss();
        delete answer;
        watch->stop();
        watch->deleteLater();
    });
    watch->start();
}

// A component by its object name. Memo1, which its tab builds when first shown, is built on
// the way.
inline QWidget *componentNamed(TForm1 &f, const QString &name)
{
    if (name == QLatin1String("Memo1"))
        return f.builtMemo1();
    return f.findChild<QWidget *>(name);
}

inline BitBtn *button(TForm1 &f, const char *name)
{
    return f.findChild<BitBtn *>(QString::fromLatin1(name));
}

// Shows a window and waits until it can be seen. Use as QVERIFY(showAndWait(w)), so that a
// window that never shows fails the test that needed it.
[[nodiscard]] inline bool showAndWait(QWidget &w)
{
    w.show();
    if (QTest::qWaitForWindowExposed(&w))
        return true;
    qWarning("probe: the window \"%s\" was never exposed", qPrintable(w.objectName()));
    return false;
}

// The screen's lines as the program writes them.
inline const QString screenPrompt = QStringLiteral("Введите N: ");
inline const QString screenInputError = QStringLiteral("Ошибка ввода...");
inline const QString screenFinished = QStringLiteral("Программа закончена...");
inline QString screenResult(const QString &binary)
{
    return QStringLiteral("В двоичной  = ") + binary;
}

inline QStringList screenLines(const TForm1 &f)
{
    QStringList lines;
    const QTextDocument *doc = f.mOut->document();
    if (doc->isEmpty())
        return lines;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// One row of a listing column as a test reads it: what a label of its own would tell.
class ListingRow
{
public:
    ListingRow(TextRows *rows, int row)
        : m_rows(rows)
        , m_row(row)
    {}

    QString text() const { return m_rows->text(m_row); }
    void setText(const QString &text) const { m_rows->setText(m_row, text); }
    QColor textColor() const { return m_rows->textColor(m_row); }
    QColor background() const { return m_rows->background(m_row); }
    QFont font() const { return m_rows->font(); }
    QFontMetrics fontMetrics() const { return m_rows->fontMetrics(); }
    // The row's place in its column (the panel that holds the rows).
    QRect geometry() const { return m_rows->rowRect(m_row).translated(m_rows->pos()); }
    int y() const { return geometry().y(); }
    int width() const { return geometry().width(); }
    int height() const { return geometry().height(); }
    // The row's place on the screen, where a reader's highlight would go.
    QRect globalGeometry() const
    {
        const QRect r = m_rows->rowRect(m_row);
        return QRect(m_rows->mapToGlobal(r.topLeft()), r.size());
    }
    // What a screen reader reads for the row.
    QAccessibleInterface *accessible() const
    {
        QAccessibleInterface *column = QAccessible::queryAccessibleInterface(m_rows);
        return column ? column->child(m_row) : nullptr;
    }
    TextRows *column() const { return m_rows; }
    int index() const { return m_row; }

private:
    TextRows *m_rows;
    int m_row;
};

inline QList<ListingRow> rowsOf(const QWidget *column)
{
    QList<ListingRow> rows;
    if (auto *all = column->findChild<TextRows *>(QString(), Qt::FindDirectChildrenOnly)) {
        for (int i = 0; i < all->count(); ++i)
            rows.append(ListingRow(all, i));
    }
    return rows;
}

// The listing rows, line 1 first.
inline QList<ListingRow> listingRows(const TForm1 &f)
{
    return rowsOf(f.CodePanel);
}
inline QList<ListingRow> numberRows(const TForm1 &f)
{
    return rowsOf(f.NPanel);
}

// The design's colours as the tests read them back: the bar on the executed line, the loop
// body's text, and the cells' marks. The bar and a written cell are the same yellow.
inline const QColor barColor(255, 255, 0);
inline const QColor loopColor(0, 0, 255);
inline const QColor readColor(255, 194, 128);
inline const QColor writtenColor(255, 255, 0);
inline QColor idleColor(const TForm1 &f)
{
    return f.palette().color(QPalette::ToolTipBase);
}

// The marks as the step machine passes them, and their colours.
enum Mark { MarkRead = -1, MarkIdle = 0, MarkWritten = 1 };
inline QColor markColor(const TForm1 &f, int mark)
{
    switch (mark) {
    case MarkRead:
        return readColor;
    case MarkIdle:
        return idleColor(f);
    default:
        return writtenColor;
    }
}
// The mark a cell shows: "read", "written", "idle", or its colour's name when none of them.
inline QString markName(const TForm1 &f, const Panel *cell)
{
    const QColor c = cell->color();
    return c == readColor      ? QStringLiteral("read")
           : c == writtenColor ? QStringLiteral("written")
           : c == idleColor(f) ? QStringLiteral("idle")
                               : c.name();
}

// The number of the line carrying the yellow bar, 0 when none; -1 if more than one.
inline int highlightedLine(const TForm1 &f)
{
    int found = 0;
    const QList<ListingRow> rows = listingRows(f);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].background() == barColor)
            found = found ? -1 : i + 1;
    }
    return found;
}

// Which buttons can be pressed, as a string of their captions: "Start Auto".
inline QString enabledButtons(TForm1 &f)
{
    QStringList on;
    for (const char *name : {"bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"}) {
        if (BitBtn *b = button(f, name); b && b->isEnabled())
            on << b->text();
    }
    return on.join(QLatin1Char(' '));
}

// The steps of the program as the step table numbers them, and the listing line each one
// executes; 70 ends the run and marks no line.
struct StepLine {
    int step;
    int line;
};
inline constexpr StepLine stepLines[] = {
    {int(Step::Prompt), 7}, {int(Step::ReadN), 8},      {int(Step::ClearS), 9},
    {int(Step::Test), 10},  {int(Step::Remainder), 12}, {int(Step::Prepend), 13},
    {int(Step::Halve), 14}, {int(Step::Result), 16},    {int(Step::End), 0},
};

// The step whose line is highlighted, as the step table names it; 70 for a stopped run, -1 for
// a line no step executes.
inline int stepOfLine(int line)
{
    for (const StepLine &s : stepLines) {
        if (s.line == line)
            return s.step;
    }
    return -1;
}

// The listing line that a step executes; 0 (none) for the end of the program and for anything
// that is not a step.
inline int stepLine(int step)
{
    for (const StepLine &s : stepLines) {
        if (s.step == step)
            return s.line;
    }
    return 0;
}

// The numbers of the listing lines drawn in the loop colour, line 1 first.
inline QStringList loopColourLines(const TForm1 &f)
{
    QStringList lines;
    const QList<ListingRow> rows = listingRows(f);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].textColor() == loopColor)
            lines << QString::number(i + 1);
    }
    return lines;
}

// What the window shows of a run, one item a line, to compare two moments or two windows: the
// screen, the highlighted line, the lines in the loop colour, each cell's text and mark, and the
// buttons that can be pressed.
inline QStringList visibleState(TForm1 &f)
{
    QStringList state;
    const QStringList screen = screenLines(f);
    for (int i = 0; i < screen.size(); ++i)
        state << QStringLiteral("screen line %1: \"%2\"").arg(i + 1).arg(screen[i]);
    state << QStringLiteral("highlighted line: %1").arg(highlightedLine(f));

    state << QStringLiteral("loop colour: ") + loopColourLines(f).join(QLatin1Char(' '));

    const std::pair<const char *, const Panel *> cells[] = {
        {"n", f.z_n}, {"a", f.z_a}, {"s", f.z_s}};
    for (const auto &[name, cell] : cells) {
        state << QStringLiteral("cell %1: \"%2\" %3")
                     .arg(QLatin1String(name), cell->caption(), markName(f, cell));
    }
    state << QStringLiteral("buttons: ") + enabledButtons(f);
    return state;
}

// Plays a list of actions on the window, as a user and the timer would:
//   "Start", "Next", "Stop", "Auto", "Pause"  a mouse click on that button (a disabled one
//                                             ignores it);
//   "Tick"                                    a tick of Timer1, which must be armed;
//   "End"                                     Next, or Tick while stepping automatically, until
//                                             the run stops.
// When an action performs the read step, its input box is answered with OK and the entry "5",
// or with the text after "=" in the action: "Next=13", "Tick=" (an empty entry).
// Returns false, with a warning saying why, when an action cannot be played or the read step's
// box did not come.
inline bool play(TForm1 &f, const QStringList &actions)
{
    const auto readsN = [&f] {
        return TForm1Probe::nextStep(f) == int(Step::ReadN);
    };
    for (const QString &action : actions) {
        const qsizetype eq = action.indexOf(QLatin1Char('='));
        const QString verb = eq < 0 ? action : action.left(eq);
        const QString entry = eq < 0 ? QStringLiteral("5") : action.mid(eq + 1);

        // Performs one step through perform, answering the box when the step is the read.
        const auto stepWith = [&](bool reads, const std::function<void()> &perform) {
            std::optional<BoxAnswer> box;
            if (reads)
                box.emplace(entry);
            perform();
            if (box && !box->answered()) {
                box->dismiss();
                qWarning("play: \"%s\": the input box of the read step never came",
                         qPrintable(action));
                return false;
            }
            return true;
        };
        const auto tick = [&]() -> bool {
            if (!f.Timer1->isActive()) {
                qWarning("play: \"%s\": Timer1 is not armed, so no tick can come",
                         qPrintable(action));
                return false;
            }
            return stepWith(readsN(), [&] { f.Timer1Timer(f.Timer1); });
        };
        const auto next = [&] {
            return stepWith(f.bbNext->isEnabled() && readsN(),
                            [&] { QTest::mouseClick(f.bbNext, Qt::LeftButton); });
        };

        if (verb == QLatin1String("Start")) {
            QTest::mouseClick(f.bbStart, Qt::LeftButton);
        } else if (verb == QLatin1String("Next")) {
            if (!next())
                return false;
        } else if (verb == QLatin1String("Stop")) {
            QTest::mouseClick(f.bbStop, Qt::LeftButton);
        } else if (verb == QLatin1String("Auto")) {
            QTest::mouseClick(f.bbAuto, Qt::LeftButton);
        } else if (verb == QLatin1String("Pause")) {
            QTest::mouseClick(f.bbPauseAuto, Qt::LeftButton);
        } else if (verb == QLatin1String("Tick")) {
            if (!tick())
                return false;
        } else if (verb == QLatin1String("End")) {
            int guard = 0;
            while (!f.bbStart->isEnabled()) {
                if (++guard > 1000) {
                    qWarning("play: \"End\": the run does not stop");
                    return false;
                }
                if (TForm1Probe::isAuto(f)) {
                    if (!tick())
                        return false;
                } else if (f.bbNext->isEnabled()) {
                    if (!next())
                        return false;
                } else {
                    qWarning("play: \"End\": neither Next nor the timer can go on");
                    return false;
                }
            }
        } else {
            qWarning("play: unknown action \"%s\"", qPrintable(action));
            return false;
        }
    }
    return true;
}

// Plays a whole run, by hand (Start, then Next until the run stops) or automatically (Auto,
// then the timer's ticks), the input box answered with entry as told. Returns the steps
// performed, read off the highlighted line after each click or tick; a run that does not end,
// or a read step whose box never came, ends the list with -1.
inline QList<int> playRun(TForm1 &f, const QString &entry, bool automatic,
                          Answer how = Answer::ClickOk)
{
    QList<int> steps;
    QTest::mouseClick(automatic ? f.bbAuto : f.bbStart, Qt::LeftButton);
    steps << stepOfLine(highlightedLine(f));
    for (int guard = 0; !f.bbStart->isEnabled(); ++guard) {
        if (guard > 1000 || (automatic && !f.Timer1->isActive())) {
            steps << -1;
            break;
        }
        std::optional<BoxAnswer> box;
        if (TForm1Probe::nextStep(f) == int(Step::ReadN))
            box.emplace(entry, how, nullptr);
        if (automatic)
            f.Timer1Timer(f.Timer1);
        else
            QTest::mouseClick(f.bbNext, Qt::LeftButton);
        steps << stepOfLine(highlightedLine(f));
        if (box && !box->answered()) {
            box->dismiss();
            steps << -1;
            break;
        }
    }
    return steps;
}

// Everything a user could try on a read-only memo that has the focus: typing, a new line,
// deleting either way, pasting (after putting "pasted" on the clipboard), selecting all and
// cutting, deleting the selection, and undoing.
inline void tryToEdit(QPlainTextEdit *memo, const QString &typed)
{
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(memo, typed);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
}

// Waits until no style fades a control of w's window from one state to the next. Windows'
// style fades a button that is pressed, disabled or focused over a tenth of a second, and a
// picture taken meanwhile shows a moment of the fade; Qt's own styles on Linux do not fade.
inline void waitForStyleTransitions(QWidget *w)
{
    const auto fading = [w] {
        const auto animations = w->window()->findChildren<QAbstractAnimation *>();
        return std::any_of(animations.begin(), animations.end(), [](QAbstractAnimation *a) {
            return a->state() == QAbstractAnimation::Running;
        });
    };
    QElapsedTimer waited;
    waited.start();
    while (fading() && waited.elapsed() < 2000)
        QTest::qWait(10);
}

// What a widget shows once its style has finished any fade, one pixel per logical pixel,
// without alpha.
inline QImage shownImage(QWidget *w)
{
    waitForStyleTransitions(w);
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The background of listing line k as drawn in the code column, left of its text.
inline QColor drawnLine(TForm1 &f, int k)
{
    const QRect row = listingRows(f).at(k - 1).geometry();
    return f.CodePanel->grab().toImage().pixelColor(row.left() + 1, row.center().y());
}

// A cell's own colour, read from its pixels just inside its frames (sunken edge, bevel, border)
// and far from its centred caption.
inline QColor drawnCell(Panel *cell)
{
    return cell->grab().toImage().pixelColor(5, 5);
}

// How many pixels of area (the whole image when area is null) match.
inline int countPixelsWhere(const QImage &image, const std::function<bool(QColor)> &matches,
                            const QRect &area = QRect())
{
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (matches(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

// How many pixels of area (the whole image when area is null) are exactly colour.
inline int countPixels(const QImage &image, const QColor &colour, const QRect &area = QRect())
{
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (image.pixel(x, y) == wanted)
                ++count;
        }
    }
    return count;
}

// The bounds of the pixels of area that differ from background: the ink drawn on it.
inline QRect inkBounds(const QImage &image, const QRect &area, const QColor &background)
{
    const QRect r = area.intersected(image.rect());
    QRect bounds;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (image.pixel(x, y) != background.rgb())
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Why the pixels cannot come out as designed, or empty when they can: the design's faces must
// be what Qt resolves, or every glyph lands a pixel off. Pixel tests check it first, in
// initTestCase, with QVERIFY2(problem.isEmpty(), ...).
inline QString missingDesignFaces()
{
    const struct {
        QString asked;
        QString resolved;
        const char *package;
    } faces[] = {
        {QStringLiteral("Tahoma"), QStringLiteral("Tahoma"), "fonts-wine"},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), "fonts-liberation2"},
    };
    QStringList problems;
    for (const auto &face : faces) {
        const QString got = QFontInfo(designFont(face.asked, 11)).family();
        if (got.compare(face.resolved, Qt::CaseInsensitive) != 0 &&
            got.compare(face.asked, Qt::CaseInsensitive) != 0) {
            problems << QStringLiteral("%1 resolves to %2, not %3: install the package %4")
                            .arg(face.asked, got, face.resolved, QString::fromLatin1(face.package));
        }
    }
    return problems.join(QStringLiteral("; "));
}

} // namespace probe

// The run's keys, one step back and each cell's past.
namespace probe {

// Everything of a run that a step or a step back may change: what the window shows, the step
// machine's state and the variables, whether the timer is armed, and each cell's tooltip.
inline QStringList runState(TForm1 &f)
{
    QStringList state = visibleState(f);
    state << QStringLiteral("NextStep: %1").arg(TForm1Probe::nextStep(f))
          << QStringLiteral("Auto: %1, Timer1 armed: %2")
                 .arg(TForm1Probe::isAuto(f))
                 .arg(f.Timer1->isActive())
          << QStringLiteral("x_n = %1, x_a = %2, x_s = \"%3\"")
                 .arg(f.run().state().x_n)
                 .arg(f.run().state().x_a)
                 .arg(f.run().state().x_s);
    for (const Panel *cell : {f.z_n, f.z_a, f.z_s})
        state << QStringLiteral("tooltip: ") + cell->toolTip();
    return state;
}

// Makes a window the active one again, as after the input box has closed; window-wide keys
// reach only the active window.
inline bool activate(QWidget &w)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // Asked of the platform, as a click on the window would: QApplication::setActiveWindow is
    // deprecated since Qt 6.5.
    w.activateWindow();
#else
    QApplication::setActiveWindow(&w);
#endif
    // A tool window counts as active while the window it belongs to is (QWidget's
    // isActiveWindow()), so qWaitForWindowActive() alone would not wait for the platform.
    return QTest::qWaitForWindowActive(&w) &&
           QTest::qWaitFor([&w] { return QApplication::activeWindow() == w.window(); });
}

// Waits until the window has its run keys and its buttons' tooltips, which come right after its
// first frame. Use as QVERIFY(classroomReady(f)).
[[nodiscard]] inline bool classroomReady(TForm1 &f)
{
    if (QTest::qWaitFor([&f] { return f.findChild<QAction *>(QStringLiteral("stepKey")); }))
        return true;
    qWarning("the window's run keys did not come after its first frame");
    return false;
}

// Shows the window and makes it the active one, with its keys, as the keys of the window
// need. Use as QVERIFY(showActive(f)).
[[nodiscard]] inline bool showActive(TForm1 &f)
{
    return showAndWait(f) && activate(f) && classroomReady(f);
}

// Events as the window system delivers them: spontaneous, so that Qt propagates what a widget
// ignores to its parents and tries the window's shortcuts first, as it does for a user. An
// event sent with sendEvent() is neither, and a fault in either can hide behind it. QTest's
// own mouse and key clicks on a widget are spontaneous too.
inline bool deliverAsWindowSystem(QWidget *to, QEvent *event)
{
    QSpontaneKeyEvent::setSpontaneous(event);
    return QApplication::instance()->notify(to, event);
}

// One turn of the wheel over the middle of w: 120 is one notch away from the user.
inline void turnWheel(QWidget *w, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    deliverAsWindowSystem(w, &event);
}

// Where a key goes: the focused widget, else the window.
inline QWidget *keyTarget(TForm1 &f)
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : &f;
}

// Presses key where the keyboard's focus is, as a user would.
inline void pressKey(TForm1 &f, QKeyCombination key)
{
    QTest::keyClick(keyTarget(f), key.key(), key.keyboardModifiers());
}

// Holds key down: the first press (unless firstPress is false, as when the key went down before
// the window had the keyboard), then repeats more presses flagged as the keyboard's
// auto-repeat, then the release; each press tries the window's shortcuts first, as one from the
// window system does.
inline void holdKey(TForm1 &f, QKeyCombination key, int repeats, bool firstPress = true)
{
    for (int i = firstPress ? 0 : 1; i <= repeats; ++i)
        QTest::simulateEvent(keyTarget(f), true, key.key(), key.keyboardModifiers(), QString(),
                             i > 0);
    QTest::simulateEvent(keyTarget(f), false, key.key(), key.keyboardModifiers(), QString(), false);
}

} // namespace probe
