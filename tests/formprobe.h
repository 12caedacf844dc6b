#pragma once

// What the tests and the benchmarks need to drive the real window and read back what a user
// sees.

#include "Unit1.h"
#include "listing.h"
#include "platform/bitbtn.h"
#include "platform/label.h"
#include "platform/pagecontrol.h"
#include "platform/panel.h"
#include "platform/timer.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <functional>

struct TForm1Probe {
    static int nextStep(const TForm1 &f) { return f.NextStep; }
    static void setNextStep(TForm1 &f, int step) { f.NextStep = step; }
    static bool isAuto(const TForm1 &f) { return f.Auto; }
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

inline QInputDialog *activeInputBox()
{
    return qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
}

inline QPushButton *boxButton(QInputDialog *box, QDialogButtonBox::StandardButton which)
{
    auto *buttons = box->findChild<QDialogButtonBox *>();
    return buttons ? buttons->button(which) : nullptr;
}

// Types text into the box's edit and answers the box as told.
inline void answerBox(QInputDialog *box, const QString &text, Answer how)
{
    auto *edit = box->findChild<QLineEdit *>();
    // Typed key by key where QTest can (printable ASCII); anything else (a NUL, a tab, other
    // scripts' digits) arrives as a paste would.
    const bool typeable = std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7f;
    });
    if (edit && typeable)
        QTest::keyClicks(edit, text);
    else if (edit)
        edit->insert(text);
    switch (how) {
    case Answer::ClickOk:
        boxButton(box, QDialogButtonBox::Ok)->click();
        break;
    case Answer::PressEnter:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Answer::ClickCancel:
        boxButton(box, QDialogButtonBox::Cancel)->click();
        break;
    case Answer::PressEscape:
        QTest::keyClick(edit, Qt::Key_Escape);
        break;
    case Answer::CloseBox:
        box->close();
        break;
    }
}

// Arms a timer that waits for the input box to come up, lets inspect look at it, types text
// into its edit and answers it. Call before the click that opens the box.
inline void answerInputBox(const QString &text, Answer how = Answer::ClickOk,
                           std::function<void(QInputDialog *)> inspect = {})
{
    auto *poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QInputDialog *box = activeInputBox();
        if (!box || !box->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (inspect)
            inspect(box);
        answerBox(box, text, how);
    });
    poll->start();
}

inline BitBtn *button(TForm1 &f, const char *name)
{
    return f.findChild<BitBtn *>(QString::fromLatin1(name));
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

// The listing rows, line 1 first.
inline QList<Label *> listingRows(const TForm1 &f)
{
    return f.CodePanel->findChildren<Label *>(Qt::FindDirectChildrenOnly);
}
inline QList<Label *> numberRows(const TForm1 &f)
{
    return f.NPanel->findChildren<Label *>(Qt::FindDirectChildrenOnly);
}

// The number of the line carrying the yellow bar, 0 when none; -1 if more than one.
inline int highlightedLine(const TForm1 &f)
{
    int found = 0;
    const QList<Label *> rows = listingRows(f);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->background() == QColor(255, 255, 0))
            found = found ? -1 : i + 1;
    }
    return found;
}

// Which buttons can be pressed, as a string of their captions: "Start Auto".
inline QString enabledButtons(TForm1 &f)
{
    QStringList on;
    for (const char *name : {"bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"}) {
        if (BitBtn *b = button(f, name); b->isEnabled())
            on << b->text();
    }
    return on.join(QLatin1Char(' '));
}

inline const QColor readColor(255, 194, 128);
inline const QColor writtenColor(255, 255, 0);
inline QColor idleColor(const TForm1 &f)
{
    return f.palette().color(QPalette::ToolTipBase);
}

// The step whose line is highlighted, as the step table names it; 70 for a stopped run.
inline int stepOfLine(int line)
{
    switch (line) {
    case 7:
        return 0;
    case 8:
        return 1;
    case 9:
        return 2;
    case 10:
        return 30;
    case 12:
        return 10;
    case 13:
        return 15;
    case 14:
        return 20;
    case 16:
        return 40;
    case 0:
        return 70;
    default:
        return -1;
    }
}

inline const QColor loopColor(0, 0, 255);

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

    QStringList loop;
    const QList<Label *> rows = listingRows(f);
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i]->textColor() == loopColor)
            loop << QString::number(i + 1);
    }
    state << QStringLiteral("loop colour: ") + loop.join(QLatin1Char(' '));

    const std::pair<const char *, const Panel *> cells[] = {
        {"n", f.z_n}, {"a", f.z_a}, {"s", f.z_s}};
    for (const auto &[name, cell] : cells) {
        const QColor c = cell->color();
        const QString mark = c == readColor      ? QStringLiteral("read")
                             : c == writtenColor ? QStringLiteral("written")
                             : c == idleColor(f) ? QStringLiteral("idle")
                                                 : c.name();
        state
            << QStringLiteral("cell %1: \"%2\" %3").arg(QLatin1String(name), cell->caption(), mark);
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
// Returns false, with a warning saying why, when an action cannot be played.
inline bool play(TForm1 &f, const QStringList &actions)
{
    const auto readsN = [&f] {
        return TForm1Probe::nextStep(f) == 1;
    };
    for (const QString &action : actions) {
        const qsizetype eq = action.indexOf(QLatin1Char('='));
        const QString verb = eq < 0 ? action : action.left(eq);
        const QString entry = eq < 0 ? QStringLiteral("5") : action.mid(eq + 1);

        const auto tick = [&]() -> bool {
            if (!f.Timer1->isActive()) {
                qWarning("play: \"%s\": Timer1 is not armed, so no tick can come",
                         qPrintable(action));
                return false;
            }
            if (readsN())
                answerInputBox(entry);
            f.Timer1Timer(f.Timer1);
            return true;
        };
        const auto next = [&] {
            if (f.bbNext->isEnabled() && readsN())
                answerInputBox(entry);
            QTest::mouseClick(f.bbNext, Qt::LeftButton);
        };

        if (verb == QLatin1String("Start")) {
            QTest::mouseClick(f.bbStart, Qt::LeftButton);
        } else if (verb == QLatin1String("Next")) {
            next();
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
                    next();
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

// What a widget shows, one pixel per logical pixel, without alpha.
inline QImage shownImage(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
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
          << QStringLiteral("x_n = %1, x_a = %2, x_s = \"%3\"").arg(f.x_n).arg(f.x_a).arg(f.x_s);
    for (const Panel *cell : {f.z_n, f.z_a, f.z_s})
        state << QStringLiteral("tooltip: ") + cell->toolTip();
    return state;
}

// Makes the window the active one again, as after the input box has closed; window-wide keys
// reach only the active window.
inline bool activate(TForm1 &f)
{
    QApplication::setActiveWindow(&f);
    return QTest::qWaitForWindowActive(&f);
}

// Presses key where the keyboard's focus is, as a user would.
inline void pressKey(TForm1 &f, QKeyCombination key)
{
    QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    QTest::keyClick(to, key.key(), key.keyboardModifiers());
}

} // namespace probe
