#include "designscale.h"

qreal largestFittingFactor(QSize design, QSize space, qreal limit)
{
    const auto fitsAt = [&](qreal f) {
        const QSize scaled = DesignScale{f}(design);
        return scaled.width() <= space.width() && scaled.height() <= space.height();
    };
    if (fitsAt(limit))
        return limit;
    qreal f = qMin(limit, qMin(qreal(space.width()) / design.width(),
                               qreal(space.height()) / design.height()));
    // Rounding may make the window a pixel too large; a hair smaller fits.
    while (f > 0.1 && !fitsAt(f))
        f -= 0.001;
    return qMax(f, 0.1);
}
