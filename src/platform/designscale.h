#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

// A design's pixels at a zoom factor, rounded one way everywhere: the window's layout and the
// zoom's reckoning of the window's size must agree to the pixel. A rectangle's edges are scaled
// and rounded, not its size, so that neighbours that touch in the design touch at every factor.
struct DesignScale {
    qreal factor = 1;

    int operator()(int pixels) const { return qRound(pixels * factor); }
    // Edges and lines never vanish.
    int line(int pixels) const { return qMax(1, (*this)(pixels)); }
    QPoint operator()(QPoint p) const { return QPoint((*this)(p.x()), (*this)(p.y())); }
    QSize operator()(QSize s) const { return QSize((*this)(s.width()), (*this)(s.height())); }
    QRect operator()(const QRect &r) const
    {
        const int left = (*this)(r.left());
        const int top = (*this)(r.top());
        return QRect(left, top, (*this)(r.left() + r.width()) - left,
                     (*this)(r.top() + r.height()) - top);
    }
};

// The largest factor, at most limit, at which design fits space; never below 0.1.
qreal largestFittingFactor(QSize design, QSize space, qreal limit);
