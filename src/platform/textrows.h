#pragma once

#include "accessible.h"
#include "fonts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

// A column of one-line texts stacked from the top, as a column of opaque labels aligned to the
// top of their panel shows them, drawn by one widget: each row is one line of the font high
// (the design's line height, as Label's), has its own text, text colour and background, and
// draws its text as Label does, cut at the row's edges, never wrapped. Setting a row's text or
// colours repaints that row alone. For a screen reader each row is static text of its own,
// with its name, its place and whether it is the current row (accessible.h). Rows are counted
// from 0, top first.
class TextRows : public QWidget, public ShowsTextRows
{
    Q_OBJECT

public:
    explicit TextRows(QWidget *parent = nullptr);

    // Replaces every row: one per text, with the default colours and no name.
    void setTexts(const QStringList &texts);
    int count() const { return int(m_rows.size()); }
    QString text(int row) const;
    void setText(int row, const QString &text);

    // Left or right within the width, for every row; the text is always at the row's top.
    void setAlignment(Qt::Alignment horizontal);

    // An invalid colour (the default) follows the system's window-text colour.
    void setTextColor(int row, const QColor &color);
    QColor textColor(int row) const;
    // With a valid colour the row paints it behind its text; with an invalid one (the default)
    // it shows what lies under it.
    void setBackground(int row, const QColor &color);
    QColor background(int row) const;

    // Each row's own name, which a reader hears before the row's text ("10" for
    // "10:   while n>0 do"); by default none.
    void setRowNames(const QStringList &names);
    // The row that reads as selected, or -1 for none; becoming current is announced.
    void setCurrentRow(int row);
    int currentRow() const { return m_current; }

    // One line of the font, as the design counts it.
    int rowHeight() const;
    // A row's place: the widget's width, rowHeight() high, right below the row before it.
    QRect rowRect(int row) const;
    // The size that holds every row: the widget's width, all the rows high.
    int rowsHeight() const { return count() * rowHeight(); }

    int shownRowCount() const override { return count(); }
    QString shownRowName(int row) const override;
    QString shownRowText(int row) const override { return text(row); }
    QRect shownRowRect(int row) const override { return rowRect(row); }
    bool isCurrentRow(int row) const override { return row == m_current && row >= 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row {
        QString text;
        QString name;
        QColor textColor;
        QColor background;
    };
    bool has(int row) const { return row >= 0 && row < count(); }
    void takeFontMetrics();
    void updateRow(int row);
    void updateOpaque();

    QList<Row> m_rows;
    LineMetrics m_metrics; // of the font, read on each change of it
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_current = -1;
};
