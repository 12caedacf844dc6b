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

// What the run's keys call beyond the buttons' clicks.
struct RunCalls {
    std::function<void()> stepBack;         // Page Up, Shift+F8, while Next is enabled
    std::function<void()> toggleTraceTable; // F12, Ctrl+T, at any time
    std::function<void()> runToChosenLine;  // F4, while Next or Start is enabled
    std::function<void()> runToPassEnd;     // Ctrl+F4, likewise
};

// The run's keys, for a presenter's clicker and for the habits of the Pascal IDEs: window-wide
// actions on window, each doing what a click on its button does and only while that button is
// enabled, or calling what calls gives while it applies. The buttons' tooltips and accessible
// descriptions name the keys.
void addRunKeys(QWidget &window, const RunButtons &buttons, RunCalls calls);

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
