#pragma once

#include <QTimer>

// A timer that is either enabled or not. Enabling one that is already enabled changes nothing,
// where QTimer::start() would restart the interval. Ticks are precise: a coarse QTimer may be
// five per cent late, which a class sees as an uneven rhythm.
class Timer : public QTimer
{
    Q_OBJECT

public:
    explicit Timer(QObject *parent = nullptr)
        : QTimer(parent)
    {
        setTimerType(Qt::PreciseTimer);
        setInterval(1000);
    }

    void setEnabled(bool on)
    {
        if (on && !isActive())
            start();
        else if (!on)
            stop();
    }
    bool enabled() const { return isActive(); }
};
