#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
    // The values themselves, oldest first, as written (without the quotes).
    QStringList values() const;

    // "n: 13 → 6", or, before the first value of the run, that the variable has none yet.
    QString description() const;

private:
    QString m_variable;
    bool m_quoted = false;
    QString m_told;          // the description, once there is a value
    QList<qsizetype> m_ends; // where each value's part of it ends
};
