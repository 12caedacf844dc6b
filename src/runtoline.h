#pragma once

#include <QObject>

class QWidget;
class TForm1;

// The listing line chosen to run to: a click on a line of the listing or its number, or the
// arrows while the listing has the focus, choose it; a click on the chosen line again, or
// Delete, lets it go. The choice shows as a mark in the line-number column and is told to a
// screen reader. It is only a choice: F4 (TForm1::runToChosenLine) runs to it.
class ChosenLine : public QObject
{
public:
    // Watches form's listing; form must have its listing built.
    explicit ChosenLine(TForm1 &form);

    // The chosen line, 1 to the listing's length; 0 for none.
    int line() const { return m_line; }
    // Chooses line; 0, or a number outside the listing, chooses none.
    void choose(int line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int lineAt(const QWidget *column, int y) const;
    void placeMark();

    TForm1 &m_form;
    QWidget *m_mark = nullptr;
    int m_line = 0;
};
