#pragma once

#include "cellpast.h"
#include "listing.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The run as data: the demonstrated program's state and the step machine that plays it one
// statement at a time, without a window. A window draws what each step reports (StepRecord) and,
// after a step back or a stop, what the state says (RunState); it never decides what a step does.
//
// Contract of Run:
// - step() performs the step whose number is in NextStep and reports it. The read step (1) is
//   played in two halves: step() marks line 8 and reports Outcome::NeedsN; the caller asks for
//   N and gives the entry as typed to enterN(), which reports the rest of the step (the written
//   cell and the echo, or Outcome::Failed with the entry). While N is awaited step() does
//   nothing.
// - A step that ends the run (70) or a failed entry reports Ended or Failed; the run control
//   then calls stop(), which the Stop button calls too.
// - start(), pause() and stop() are the run control's changes of Auto, NextStep and the phase.
// - stepBack() puts the state back as it was before the last step of this run, when canStepBack().
// - Nothing here throws, allocates per step beyond the texts of the values and the screen, or
//   knows of widgets; every text the program shows for the run comes from here.

// The demonstrated program's statements, by the number NextStep gives them. The numbers are not
// consecutive; any other value of NextStep is no step, and a step with it does nothing.
enum class Step : int {
    Prompt = 0,     // line 7: clear the screen, print the prompt
    ReadN = 1,      // line 8: read n
    ClearS = 2,     // line 9: s := ''
    Remainder = 10, // line 12: a := n mod 2
    Prepend = 15,   // line 13: s := IntToStr(a) + s
    Halve = 20,     // line 14: n := n div 2
    Test = 30,      // line 10: while n > 0
    Result = 40,    // line 16: print the result
    End = 70,       // after the last line: the run ends
};

// The step with number, or none when number is not one of the program's steps.
std::optional<Step> stepFromNumber(int number);
// The listing line a step executes; 0 for the end, which executes none.
int lineOfStep(Step step);

// The three memory cells, in the order the window lays them out and the state keeps them.
enum class Cell { N, A, S };
inline constexpr std::array<Cell, 3> allCells = {Cell::N, Cell::A, Cell::S};
inline constexpr size_t cellIndex(Cell cell)
{
    return size_t(cell);
}
// The variable a cell shows: "n", "a" or "s".
QString cellVariable(Cell cell);

// What the statement does to a cell's variable, shown as its background.
enum class CellMark : int { Read = -1, Idle = 0, Written = 1 };

// What a cell shows: its caption and its mark.
struct CellView {
    QString caption;
    CellMark mark = CellMark::Idle;
    bool operator==(const CellView &) const = default;
};

// Where the run stands.
enum class Phase {
    Stopped,     // no run: Start or Auto begins one
    ByHand,      // stepping by hand (Next)
    Automatic,   // stepping on the timer
    WaitingForN, // the read step waits for enterN(); Auto tells how the run goes on after it
    Ended,       // the program's last step ran; stop() follows
    Failed,      // the entry of N was refused; stop() follows
};

// How the last run ended, for a reader of the run after it stopped.
enum class RunEnd { NotYet, Stopped, Finished, BadEntry };

// One cell written by a step, with its variable's value before and after, as decimal text (the
// string's own text for s).
struct CellWrite {
    Cell cell = Cell::N;
    QString oldValue;
    QString newValue;
    bool operator==(const CellWrite &) const = default;
};

// What a step printed on the simulated screen.
struct Printed {
    bool cleared = false;    // the screen was emptied first (step 0)
    QString text;            // the line added, or the text added to the last line
    bool toLastLine = false; // text went onto the end of the last line (the read step's echo)
    bool operator==(const Printed &) const = default;
};

enum class Outcome {
    Nothing,   // NextStep named no step, or N is awaited: nothing changed
    Continues, // the step ran and NextStep holds the next one
    NeedsN,    // the read step waits for enterN()
    Ended,     // the program ended (step 70): stop() follows
    Failed,    // the entry of N was refused: stop() follows
};

// The record of one step: what ran, where, what it read, wrote and printed, and what follows.
struct StepRecord {
    Outcome outcome = Outcome::Nothing;
    std::optional<Step> step;        // the step that ran; none for Outcome::Nothing
    int line = 0;                    // the executed listing line, 0 for none
    QList<Cell> read;                // cells marked read
    QList<CellWrite> written;        // cells written (and marked so), in the order written
    QList<Cell> idled;               // cells marked idle
    std::optional<LineSet> coloured; // the lines now in the loop colour, when the step sets them
    std::optional<bool> condition;   // the value of the tested condition (step 30: n > 0)
    std::optional<Printed> printed;
    QString entry;    // the entry of N as typed, for the read step's second half
    int nextStep = 0; // NextStep after the step
};

// The state of the demonstration: the program's variables, where the run stands, and what the
// window shows for it. Copied whole as the snapshot that one step back restores.
struct RunState {
    int NextStep = 0;  // the step the next step() performs
    bool Auto = false; // the steps come from the timer
    qint32 x_n = 0;    // the demonstrated program's variables; they keep their values from one
    qint32 x_a = 0;    // run to the next
    QString x_s;

    Phase phase = Phase::Stopped;
    RunEnd lastEnd = RunEnd::NotYet;
    int highlightedLine = 0; // 0: none
    LineSet coloured;        // the lines drawn in the loop colour
    std::array<CellView, 3> cells = {CellView{unknownValueText()}, CellView{unknownValueText()},
                                     CellView{unknownValueText()}};
    QStringList screen; // the simulated screen, one entry per line

    static QString unknownValueText() { return QStringLiteral("?!"); }
    const CellView &cell(Cell c) const { return cells[cellIndex(c)]; }
    bool operator==(const RunState &) const = default;
};

class Run
{
public:
    Run();

    const RunState &state() const { return m_state; }

    // Run control. start() begins a run by hand (automatic false) or on the timer; it sets Auto
    // and NextStep := 0 and performs no step. pause() toggles Auto during a run. stop() ends the
    // run: Auto false, NextStep 0, no line marked, no loop colour, every cell "?!" and idle, and
    // the stop line appended to the screen, which it returns.
    void start(bool automatic);
    void pause();
    QString stop();

    // Performs step NextStep; see the contract above.
    StepRecord step();
    // The second half of the read step, with the entry exactly as the user typed it (empty after
    // Cancel). Does nothing (Outcome::Nothing) unless the run waits for N.
    StepRecord enterN(const QString &entry);

    // One step back is possible while stepping by hand, after the first step of a run.
    bool canStepBack() const;
    // Restores the state from before the last step; false when canStepBack() is not.
    bool stepBack();
    // How many steps this run can go back.
    qsizetype stepsBehind() const { return m_before.size(); }

    // The values written to the cell since the run's first step, oldest first.
    const CellPast &past(Cell cell) const { return m_pasts[cellIndex(cell)]; }

    // The texts the run prints.
    static QString promptText() { return QStringLiteral("Введите N: "); }
    static QString inputCaption() { return QStringLiteral("Ввод целого числа"); }
    static QString badEntryText() { return QStringLiteral("Ошибка ввода..."); }
    static QString stopText() { return QStringLiteral("Программа закончена..."); }
    static QString resultText(const QString &s);

private:
    friend struct RunProbe; // lets tests put NextStep where no run goes

    struct Before {
        RunState state;
        std::array<qsizetype, 3> pastCounts{};
    };

    void write(StepRecord &record, Cell cell, const QString &oldValue, const QString &newValue);
    void mark(StepRecord &record, Cell cell, CellMark mark);
    void highlight(StepRecord &record, int line);
    void colour(StepRecord &record, const LineSet &lines);
    void print(StepRecord &record, const Printed &printed);
    void resetPasts();

    RunState m_state;
    QList<Before> m_before; // the state before each step of this run but its first, newest last
    std::array<CellPast, 3> m_pasts;
};
