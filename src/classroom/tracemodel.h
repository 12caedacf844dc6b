#pragma once

#include "tracestep.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>

// The backgrounds of the table's marked cells: the main window's, so that a cell is marked in
// the table as it was in the window.
struct TraceColours {
    QColor read;
    QColor written;
};

// The trace table of one run: a row per executed step, oldest first, a column per thing the
// step did. The row header is the step's number in the run. Written and read cells carry the
// main window's colours, and say so to a screen reader.
class TraceModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Line, Statement, Condition, ValueN, ValueA, ValueS, Printed, Sentence, Columns };
    // The answers of «Предскажи шаг», a column after the others while shown.
    static constexpr int Prediction = Columns;

    explicit TraceModel(const TraceColours &colours, QObject *parent = nullptr);

    // The row of an entry that was not a whole number: a pale red, whatever the window's marks.
    static QColor badEntryColour() { return QColor(255, 214, 214); }
    // A cell's background for mark, invalid for idle.
    QColor markColour(CellMark mark) const;

    // The table's rows as they stand: a new run begins with clear.
    void append(const TraceStep &step);
    void removeLast();
    void clear();
    const QList<TraceStep> &steps() const { return m_steps; }

    // The rows the run will still have, as far as it can be played ahead (from the read step
    // on, where N is known): the table's columns are laid out for the whole run at once, not
    // changed in the middle of a lesson. A new run clears them.
    void setRowsToCome(const QList<TraceStep> &rows);
    const QList<TraceStep> &rowsToCome() const { return m_rowsToCome; }

    // Shows or hides the answers' column; gives a row its answers.
    void setPredictionShown(bool shown);
    bool predictionShown() const { return m_predictionShown; }
    void setPrediction(int row, const QString &text, bool missed);
    // The run's score and summary by kind, one line each, for the handout; empty without answers.
    void setPredictionSummary(const QString &summary) { m_predictionSummary = summary; }
    const QString &predictionSummary() const { return m_predictionSummary; }

    // The font of the statements' column, the listing's face; the others take the view's.
    void setStatementFont(const QFont &font);
    const QFont &statementFont() const { return m_statementFont; }

    // The text of a cell, as the view shows it and the exports write it.
    static QString cellText(const TraceStep &step, int column);
    static QString columnTitle(int column);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    void rowsToComeChanged();

private:
    TraceColours m_colours;
    QList<TraceStep> m_steps;
    QList<TraceStep> m_rowsToCome;
    QFont m_statementFont;
    bool m_predictionShown = false;
    QString m_predictionSummary;
};
