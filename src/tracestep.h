#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What one executed step of a run did, as a row of the trace table tells it: which statement,
// the tested condition, the variables after it, which cells it read and wrote, what it printed.
struct TraceStep {
    enum class Mark { Idle, Read, Written };
    enum Cell { N, A, S };

    int number = 0; // in the run, from 1
    int step = -1;  // the step machine's step number (0, 1, 2, 30, 10, 15, 20, 40, 70)
    int line = 0;   // listing line executed; 0 for the end of the run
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
    std::array<Mark, 3> marks = {Mark::Idle, Mark::Idle, Mark::Idle}; // n, a, s
    QString entry;                                                    // the read step: N as typed
    bool badEntry = false;      // the read step failed: the run ended there
    QStringList printed;        // what the step printed: a new line each, or the typed text echoed
    bool loopRanBefore = false; // the loop's body has run in this run before this step
};

// The table's texts for a step. Each is for a student: Pascal's notation, Russian words.

// "n > 0: 13 > 0 — истина"; empty where the step tests nothing.
QString conditionText(const TraceStep &step);
// A variable as the table shows it: n and a in decimal, s in Pascal's quotes ('' is the empty
// string); empty before the run has assigned it.
QString valueText(const TraceStep &step, TraceStep::Cell cell);
// What the step printed, the lines joined by a blank.
QString printedText(const TraceStep &step);
// The sentence that says what the step did: "a := n mod 2 = 13 mod 2 = 1".
QString sentence(const TraceStep &step);
// Pascal's quoted form of a string: 'it''s'.
QString pascalQuoted(const QString &text);
