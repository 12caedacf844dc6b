#pragma once

#include <QPointer>

#include <functional>

class BitBtn;
class QWidget;

// The run control's five buttons, as the run's keys and the focus follow them.
struct RunButtons {
    BitBtn *start = nullptr;
    BitBtn *next = nullptr;
    BitBtn *stop = nullptr;
    BitBtn *automatic = nullptr;
    BitBtn *pause = nullptr;
};

// The run's keys, for a presenter's clicker and for the habits of the Pascal IDEs: window-wide
// actions on window, each doing what a click on its button does and only while that button is
// enabled; Page Up and Shift+F8 call stepBack while Next is enabled. The buttons' tooltips and
// accessible descriptions name the keys.
void addRunKeys(QWidget &window, const RunButtons &buttons, std::function<void()> stepBack);

// Keeps the keyboard's place across a handler of the run control: when the handler disables the
// button that has the focus, the focus goes on purpose to the button that carries the run on
// (Next, else Pause, else Start) rather than falling through to the tab strip, where the next
// Space would do nothing. A focus anywhere else stays where it is.
class FocusKeeper
{
public:
    FocusKeeper(const QWidget &window, const RunButtons &buttons);
    ~FocusKeeper();

    FocusKeeper(const FocusKeeper &) = delete;
    FocusKeeper &operator=(const FocusKeeper &) = delete;

private:
    const RunButtons &m_buttons;
    QPointer<QWidget> m_focused;
};
