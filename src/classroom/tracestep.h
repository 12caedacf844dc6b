#pragma once

#include "run.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What one executed step of a run did, as a row of the trace table tells it: which statement,
// the tested condition, the variables after it, which cells it read and wrote, what it printed.
struct TraceStep {
    int number = 0;        // in the run, from 1
    Step step = Step::End; // the statement; a row with number 0 is no step
    int line = 0;          // listing line executed; the last, "end.", for the end of the run
    // The loop's condition where the step tests it, with the value of n it was tested on.
    std::optional<bool> condition;
    qint32 testedN = 0;
    // The variables after the step; none until the run has assigned them.
    std::optional<qint32> n;
    std::optional<qint32> a;
    std::optional<QString> s;
    // Before the step, for the sentences that show a calculation.
    std::optional<qint32> nBefore;
    std::optional<QString> sBefore;
    std::array<CellMark, 3> marks = {CellMark::Idle, CellMark::Idle, CellMark::Idle}; // n, a, s
    CellMark mark(Cell cell) const { return marks[cellIndex(cell)]; }
    QString entry;              // the read step: N as typed
    bool badEntry = false;      // the read step failed: the run ended there
    QStringList printed;        // what write and writeln printed: not the entry, not the stop line
    bool loopRanBefore = false; // the loop's body has run in this run before this step
    // «Предскажи шаг»: the answers given before the step, as the table shows them, and whether
    // one of them was not right.
    QString prediction;
    bool predictionMissed = false;
};

// The row for the step that record reports, the run's state after it, and the row before it in
// this run (none for a run's first step).
// Only a step that ran makes a row: for Outcome::Nothing and NeedsN the result has no step.
TraceStep traceStepFrom(const StepRecord &record, const RunState &after, const TraceStep *previous);

// The table's texts for a step. Each is for a student: Pascal's notation, Russian words.

// "13 > 0 — истина", under the title «Условие n > 0»; empty where the step tests nothing.
QString conditionText(const TraceStep &step);
// A variable as the table shows it: n and a in decimal, s in Pascal's quotes ('' is the empty
// string); empty before the run has assigned it.
QString valueText(const TraceStep &step, Cell cell);
// What the step printed, the lines joined by a blank.
QString printedText(const TraceStep &step);
// The sentence that says what the step did: "a := n mod 2 = 13 mod 2 = 1".
QString sentence(const TraceStep &step);
// Pascal's quoted form of a string: 'it''s'.
QString pascalQuoted(const QString &text);
