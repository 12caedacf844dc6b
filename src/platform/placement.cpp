#include "placement.h"

#include <QStyle>

namespace {

// One step: a title bar's height, enough to read the caption of the window behind.
constexpr int step = 32;

} // namespace

QPoint placedTopLeft(QSize whole, const QRect &free, int place)
{
    const QRect centred = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, whole, free);
    return centred.topLeft() + offsetForPlace(place, centred, free);
}

QPoint offsetForPlace(int place, const QRect &frame, const QRect &available)
{
    // How many steps fit between the centred frame and the available area's lower right.
    const int room = qMin(available.right() - frame.right(), available.bottom() - frame.bottom());
    const int fitting = qMax(0, room / step) + 1;
    const int steps = qMax(0, place) % fitting;
    return {steps * step, steps * step};
}
