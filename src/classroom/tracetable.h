#pragma once

#include "tracemodel.h"

#include <QFont>
#include <QHash>
#include <QTableView>

#include <array>

class TraceRowHeader;

// The trace table as the class reads it: every cell's whole text at every moment (the columns
// grow as rows arrive, measured from the new row alone), rows of one fixed height, the run's
// current row (the last) framed so that its cells' colours show, the empty string's quotes
// drawn apart. A step appends a row to the view and repaints what changed, never the whole
// table; while the view is hidden it is detached from the model and costs a step nothing, and
// it measures the rows it has not seen when it shows again.
//
// A click on a row, or Enter on the row under the cursor, asks for the run to go back to just
// after that row's step (rowChosen); whether it can is the run's to decide.
class TraceTable : public QTableView
{
    Q_OBJECT

public:
    explicit TraceTable(TraceModel &model, QWidget *parent = nullptr);

    // The table's face (the row numbers, the headers and all but the statements) and the
    // statements' face, at the zoom the window has; the rows' height, the space either side of
    // a cell's text and the current row's frame's width, in pixels.
    void setFaces(const QFont &table, const QFont &statement, int rowHeight, int padding,
                  int frame);
    int cellPadding() const { return m_padding; }
    // How much wider than their texts the columns before the sentence may grow, all together
    // (-1: no limit), from now and again from each new face on: the room the whole run leaves
    // them. A column grows by a few digits more than it needs (fewer resizes) only within it.
    void setGrowthRoom(int width) { m_growthRoom = m_growthLeft = width; }
    // The widths the run's columns will need, known ahead: each column at least that wide from
    // now until the faces change or a new run begins.
    void setRunWidths(const std::array<int, TraceModel::Sentence> &widths);
    int frameWidth() const { return m_frame; }

    // The width a cell's text takes as the table draws it in font.
    int textWidth(const QFont &font, const QString &text) const;
    // The sum of its characters' widths, each measured alone (the digits as the widest): within
    // a digit of textWidth(), which kerning and ligatures make narrower, seldom wider.
    int estimatedWidth(const QFont &font, const QString &text) const;
    // The widest of texts as textWidth() measures them, or known where none is wider (-1: none
    // known); only the texts whose estimate comes within a digit of the widest so far are
    // shaped.
    int widestTextWidth(const QFont &font, const QStringList &texts, int known = -1) const;
    // The text of a cell as drawn, and where within its cell.
    QRect textRect(const QModelIndex &index) const;

    // The current row (the last step) under the cursor and in view.
    void showLastRow();

signals:
    void rowChosen(int row);

protected slots:
    // Connected by name from the row header's count of sections: a row more or less is laid
    // out and repainted where it changed, not as a new layout of the whole view.
    void rowCountChanged(int oldCount, int newCount);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class TraceCellDelegate;

    void attach();
    void detach();
    void rowsArrived(int first, int last);
    void rowsLeft();
    void rowsCameOrWent(int first, bool toLastRow = false);
    bool scrolledToNewLastRow();
    void remeasure();
    void measureRows(int first, int last);
    void applyWidths(bool fresh = false);
    void updateRow(int row);
    void drawGrid(const QRegion &region);
    template <typename Base> void withoutRepaint(Base base);
    const QFont &fontOf(int column) const;

    TraceModel &m_model;
    TraceRowHeader *m_rowHeader = nullptr;
    bool m_attached = false;
    bool m_inserting = false;
    QList<QMetaObject::Connection> m_following;
    QFont m_statementFont;
    int m_padding = 0;
    int m_frame = 0;
    std::array<int, TraceModel::Sentence> m_runWidths{};
    int m_growthRoom = -1;
    int m_growthLeft = -1;
    // The widest text of each column so far, and how many of the model's rows it covers.
    std::array<int, TraceModel::Columns> m_widths{};
    std::array<int, TraceModel::Columns> m_titleWidths{};
    int m_measuredRows = 0;
    int m_framedRow = -1;
    // The widths of texts met before, per face: most cells of a run repeat.
    mutable QHash<QString, int> m_tableWidths;
    mutable QHash<QString, int> m_statementWidths;
    // Each character's advance, per face, -1 where not measured yet: the Latin and Cyrillic
    // ones, all a run's texts have, in a table of their own (a hash lookup a character was half
    // of a first opening's measuring), any other in a hash.
    struct Advances {
        std::array<int, 0x500> common;
        QHash<char16_t, int> other;
        Advances() { clear(); }
        void clear()
        {
            common.fill(-1);
            other.clear();
        }
    };
    mutable Advances m_tableAdvances;
    mutable Advances m_statementAdvances;
    QChar m_tableDigit = QLatin1Char('0');
    QChar m_statementDigit = QLatin1Char('0');
};
