#pragma once

#include <QPainter>
#include <QRegion>

#include <utility>

// Paints parts (each with a target rectangle) one rectangle of exposed at a time, each part
// clipped to the rectangles it meets, in the order given. Under a clip of several rectangles
// (a widget's area less its opaque children) Qt's raster engine fills line by line, and every
// line of a tall fill goes through the clip on its own; under a clip of one rectangle it fills
// the block at once. The pixels are the same either way.
template <typename Parts, typename Paint>
void paintByArea(QPainter &p, const QRegion &exposed, const Parts &parts, Paint paint)
{
    if (exposed.rectCount() <= 1) { // the clip is one rectangle already
        for (const auto &part : parts)
            paint(part);
        return;
    }
    for (const QRect &area : exposed) {
        bool clipped = false;
        for (const auto &part : parts) {
            if (!part.target.intersects(area))
                continue;
            if (!clipped) {
                p.save();
                p.setClipRect(area, Qt::IntersectClip);
                clipped = true;
            }
            paint(part);
        }
        if (clipped)
            p.restore();
    }
}
