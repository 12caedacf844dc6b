#pragma once

#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

// The listing line chosen to run to: a click on a line of the listing or its number, or the
// arrows while the listing has the focus, choose it; a click on the chosen line again, or
// Delete, lets it go. The choice shows as a mark beside the line's number and is told to a
// screen reader. It is only a choice; running to it is the window's.
class ChosenLine : public QObject
{
public:
    // The listing's widgets, as the window has built them: listing holds the rows (it gets the
    // click focus, never a place in the Tab order), numbers is the column of line numbers, gap
    // the empty column between the numbers and the lines, where the mark stands, over their
    // common parent, which the mark lies in. rowRect gives line k's row in listing's
    // coordinates (empty for no line); executedLine the line being executed (0: none), where
    // the arrows start from.
    ChosenLine(QWidget *listing, QWidget *numbers, QWidget *gap, QWidget *over,
               std::function<QRect(int)> rowRect, std::function<int()> executedLine);

    // The chosen line, 1 to the listing's length; 0 for none.
    int line() const { return m_line; }
    // Chooses line; 0, or a number outside the listing, chooses none.
    void choose(int line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int lineAt(const QWidget *column, int y) const;
    void placeMark();

    QWidget *m_listing;
    QWidget *m_numbers;
    QWidget *m_gap;
    QWidget *m_over;
    std::function<QRect(int)> m_rowRect;
    std::function<int()> m_executedLine;
    QWidget *m_mark = nullptr;
    int m_line = 0;
};
