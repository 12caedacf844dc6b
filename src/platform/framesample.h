#pragma once

#include <QStyle>

class QPainter;
class QRegion;
class QStyleOption;
class QWidget;

// Draws a frame primitive of the style (a tab widget's pane, say) from a picture of the same
// primitive on a small square: its corners as they are, each row along the top and bottom and
// each column along the sides repeated over the length, and its inside filled with its one
// colour. The pixels are the style's own, but Qt's raster engine draws a style's outlines a
// pixel at a time, about 170 instructions each, where a fill of the same line costs a few.
//
// Returns false, having drawn nothing, where the style is not Fusion (the style of the Linux and
// browser builds), the primitive is not of that shape on the small square (rounded corners wider
// than the sample's, a gradient, a see-through inside), the frame is smaller than two corners or
// the painter's device is scaled; the caller then lets the style draw it. The sample is drawn with
// option as given but for its rect, which is put back before the function returns. Only what lies
// in exposed is painted (a paint event's region; the painter's own clip still applies).
bool drawFrameFromSample(QPainter &painter, const QRegion &exposed, const QStyle *style,
                         QStyle::PrimitiveElement element, QStyleOption &option,
                         const QWidget *widget);
