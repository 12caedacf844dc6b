// The state of the demonstration, the step machine that plays the demonstrated program one
// statement per DoStep, and the run control that turns the buttons and Timer1 into runs.
// Nothing here draws: the listing, the cells and the screen change only through the
// operations in listingview.cpp and memorycells.cpp.

#include "Unit1.h"

#include "cellvalues.h"
#include "listing.h"
#include "platform/bitbtn.h"
#include "platform/inputquery.h"
#include "platform/strtoint.h"
#include "platform/timer.h"
#include "runkeys.h"

namespace {

const QString promptText = QStringLiteral("Введите N: ");

} // namespace

void TForm1::armTimer1()
{
    Timer1->setEnabled(true);
}

void TForm1::DoStep()
{
    rememberStep(); // for one step back: the window as it is, before the step changes it
    const StepTrace trace(*this); // the step's row in the trace table, once it is done
    switch (NextStep) {
    case 0:
        HighlightLine(7);
        clearScreen();
        appendScreenLine(promptText);
        NextStep = 1;
        break;

    case 1: {
        HighlightLine(8);
        QString value;
        // Cancel leaves value empty, which the conversion refuses like any bad entry, so the
        // box's own answer is not needed.
        InputQuery(QStringLiteral("Ввод целого числа"), promptText, value, this);
        m_traceEntry = value;
        const StrToIntResult n = StrToInt(value);
        if (!n.ok()) {
            appendScreenLine(QStringLiteral("Ошибка ввода..."));
            bbStopClick(nullptr);
            return; // no tail: the stop action has ended the run
        }
        x_n = n.value;
        ShowValue(z_n, IntToStr(x_n), true);
        // The screen echoes the entry as typed, not as converted.
        replaceLastScreenLine(lastScreenLine() + value);
        NextStep = 2;
        break;
    }

    case 2:
        HighlightLine(9);
        MarkIdle(z_n);
        x_s = QString();
        ShowValue(z_s, x_s, true);
        NextStep = 30;
        break;

    case 30:
        HighlightLine(10);
        ColorCodeLines(loopBody());
        MarkIdle(z_s);
        MarkRead(z_n);
        NextStep = x_n > 0 ? 10 : 40;
        break;

    case 10:
        HighlightLine(12);
        x_a = x_n % 2; // Pascal's mod and C++'s % both truncate toward zero
        ShowValue(z_a, IntToStr(x_a), true);
        MarkRead(z_n);
        NextStep = 15;
        break;

    case 15:
        HighlightLine(13);
        x_s = IntToStr(x_a) + x_s;
        ShowValue(z_s, x_s, true);
        MarkRead(z_a);
        MarkIdle(z_n);
        NextStep = 20;
        break;

    case 20:
        HighlightLine(14);
        x_n = x_n / 2; // as does div
        ShowValue(z_n, IntToStr(x_n), true);
        MarkIdle(z_s);
        MarkIdle(z_a);
        NextStep = 30;
        break;

    case 40:
        HighlightLine(16);
        ColorCodeLines({});
        MarkIdle(z_n);
        MarkRead(z_s);
        appendScreenLine(QStringLiteral("В двоичной  = %1").arg(x_s));
        NextStep = 70;
        break;

    case 70:
        bbStopClick(nullptr);
        return;

    default:
        return; // not a step of the program: nothing at all happens
    }

    if (Auto)
        armTimer1();
}

void TForm1::bbStartClick(QObject *)
{
    const FocusKeeper keepFocus(*this);
    bbStart->setEnabled(false);
    bbNext->setEnabled(true);
    bbStop->setEnabled(true);
    bbAuto->setEnabled(false);
    bbPauseAuto->setEnabled(true);
    Auto = false;
    NextStep = 0;
    DoStep();
}

void TForm1::bbNextClick(QObject *)
{
    DoStep();
}

void TForm1::bbAutoClick(QObject *)
{
    const FocusKeeper keepFocus(*this);
    bbStart->setEnabled(false);
    bbNext->setEnabled(false);
    bbStop->setEnabled(true);
    bbAuto->setEnabled(false);
    bbPauseAuto->setEnabled(true);
    Auto = true;
    NextStep = 0;
    DoStep();
    armTimer1(); // already armed by the step; arming again changes nothing
}

void TForm1::Timer1Timer(QObject *)
{
    // Disarmed first, so no tick can arrive while the input box of the read step is open, and
    // the next interval counts from the end of this step.
    Timer1->setEnabled(false);
    DoStep();
}

void TForm1::bbPauseAutoClick(QObject *)
{
    const FocusKeeper keepFocus(*this);
    if (Auto) {
        Auto = false;
        if (Timer1->enabled())
            Timer1->setEnabled(false);
        bbNext->setEnabled(true);
    } else {
        bbNext->setEnabled(false);
        Auto = true;
        armTimer1();
    }
}

void TForm1::bbStopClick(QObject *)
{
    const FocusKeeper keepFocus(*this);
    forgetSteps();
    Timer1->setEnabled(false);
    Auto = false;
    NextStep = 0;
    HighlightLine(0);
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbAuto->setEnabled(true);
    bbPauseAuto->setEnabled(false);
    ShowValue(z_a, unknownValue, false);
    ShowValue(z_n, unknownValue, false);
    ShowValue(z_s, unknownValue, false);
    MarkIdle(z_a);
    MarkIdle(z_n);
    MarkIdle(z_s);
    ColorCodeLines({});
    appendScreenLine(QStringLiteral("Программа закончена..."));
}
