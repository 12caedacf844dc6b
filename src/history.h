#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <array>

// The values written to one memory cell during a run, oldest first, as the cell's tooltip tells
// them to a class: "n: 13 → 6 → 3 → 1 → 0".
class CellPast
{
public:
    // variable names the cell; quoted marks a string variable, whose values are shown in «»
    // so that the empty string can be seen.
    explicit CellPast(const QString &variable = QString(), bool quoted = false);

    void add(const QString &value);
    qsizetype count() const { return m_ends.size(); }
    // Keeps the first count values; a larger count keeps them all.
    void truncate(qsizetype count);
    void clear();

    // "n: 13 → 6", or, before the first value of the run, that the variable has none yet.
    QString description() const;

private:
    QString m_variable;
    bool m_quoted = false;
    QString m_told;          // the description, once there is a value
    QList<qsizetype> m_ends; // where each value's part of it ends
};

// The window and the state as they were before one step of a run: enough to show that picture
// again and to let the same step run once more.
struct StepSnapshot {
    struct Cell {
        QString caption;
        QColor color;
        qsizetype pastCount = 0;
    };

    int nextStep = 0;
    qint32 x_n = 0;
    qint32 x_a = 0;
    QString x_s;
    int highlightedLine = 0; // 0: none
    QList<QColor> rowTextColors;
    std::array<Cell, 3> cells; // n, a, s
    QString screen;
};

// What a run remembers for the classroom: the snapshot before each step since Start, newest
// last, and each cell's values. A run has at most about 130 steps, so nothing is ever trimmed.
struct RunHistory {
    QList<StepSnapshot> steps;
    std::array<CellPast, 3> pasts; // n, a, s
};
