#pragma once

#include <QPointer>

class QWidget;
class TForm1;

// Keeps the keyboard's place across a handler of the run control: when the handler disables the
// button that has the focus, the focus goes on purpose to the button that carries the run on
// (Next, else Pause, else Start) rather than falling through to the tab strip, where the next
// Space would do nothing. A focus anywhere else stays where it is.
class FocusKeeper
{
public:
    explicit FocusKeeper(TForm1 &form);
    ~FocusKeeper();

    FocusKeeper(const FocusKeeper &) = delete;
    FocusKeeper &operator=(const FocusKeeper &) = delete;

private:
    TForm1 &m_form;
    QPointer<QWidget> m_focused;
};
