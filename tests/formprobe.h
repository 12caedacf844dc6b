#pragma once

// What the tests need to drive the real window and read back what a user sees.

#include "Unit1.h"
#include "platform/bitbtn.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/timer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
};

namespace probe {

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
        auto *edit = box->findChild<QLineEdit *>();
        // Typed key by key where QTest can (printable ASCII); anything else (a NUL, a tab,
        // other scripts' digits) arrives as a paste would.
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

} // namespace probe
