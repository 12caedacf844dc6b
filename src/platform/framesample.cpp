#include "framesample.h"

#include "byarea.h"

#include <QImage>
#include <QStyleOption>

namespace {

// The sample's size, and how far its corners reach: a frame drawn by a style is a few lines
// wide, well inside a corner.
constexpr int sampleSize = 16;
constexpr int corner = 6;
constexpr int middle = sampleSize - 2 * corner;

bool rowsRepeat(const QImage &image, int x0, int y0, int width, int height)
{
    for (int y = y0; y < y0 + height; ++y) {
        const QRgb first = image.pixel(x0, y);
        for (int x = x0 + 1; x < x0 + width; ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

bool columnsRepeat(const QImage &image, int x0, int y0, int width, int height)
{
    for (int x = x0; x < x0 + width; ++x) {
        const QRgb first = image.pixel(x, y0);
        for (int y = y0 + 1; y < y0 + height; ++y) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// How deep a band reaches: one past the last of its lines that differs from the inside. Its
// lines (rows or columns, from the frame's edge inwards) are read by at(i), for i below corner.
template <typename At> int bandDepth(QRgb inside, At at)
{
    int depth = 0;
    for (int i = 0; i < corner; ++i) {
        if (at(i) != inside)
            depth = i + 1;
    }
    return depth;
}

// A part of the frame: its inside's fill, one line of a band (a pixel repeated over its
// length) or a corner. A part whose pixels are opaque is a fill; a clear one is left out; any
// other is the sample's own pixels, stretched, which blend as the style's line did.
struct Part {
    QRect target;
    QRect source; // in the sample, when not a fill
    QColor fill;
};

void addLine(QList<Part> &parts, const QRect &target, const QImage &sample, QPoint at)
{
    const QRgb pixel = sample.pixel(at);
    if (target.isEmpty() || qAlpha(pixel) == 0)
        return;
    if (qAlpha(pixel) == 255)
        parts.append({target, {}, QColor::fromRgb(pixel)});
    else
        parts.append({target, QRect(at, QSize(1, 1)), {}});
}

} // namespace

bool drawFrameFromSample(QPainter &p, const QRegion &exposed, const QStyle *style,
                         QStyle::PrimitiveElement element, QStyleOption &option,
                         const QWidget *widget)
{
    // Fusion draws its frames from lines and fills, the same at any size. A style that draws
    // from pictures of its parts stretched to the frame (the Windows theme's) does not: a
    // stretched edge blends its neighbours differently at every length.
    const QRect r = option.rect;
    if (style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
        r.width() <= 2 * corner || r.height() <= 2 * corner ||
        p.device()->devicePixelRatio() != 1 || p.transform().type() > QTransform::TxTranslate)
        return false;

    QImage sample(sampleSize, sampleSize, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter sp(&sample);
        sp.setRenderHints(p.renderHints());
        option.rect = QRect(0, 0, sampleSize, sampleSize);
        style->drawPrimitive(element, &option, &sp, widget);
        option.rect = r;
    }

    // The shape: every band repeats along the frame, and the inside is one opaque colour.
    const QRgb inside = sample.pixel(corner, corner);
    if (qAlpha(inside) != 255 || !rowsRepeat(sample, corner, 0, middle, sampleSize) ||
        !columnsRepeat(sample, 0, corner, sampleSize, middle) ||
        !columnsRepeat(sample, corner, corner, middle, middle) ||
        !rowsRepeat(sample, corner, corner, middle, 1))
        return false;
    const int top = bandDepth(inside, [&](int i) { return sample.pixel(corner, i); });
    const int bottom =
        bandDepth(inside, [&](int i) { return sample.pixel(corner, sampleSize - 1 - i); });
    const int left = bandDepth(inside, [&](int i) { return sample.pixel(i, corner); });
    const int right =
        bandDepth(inside, [&](int i) { return sample.pixel(sampleSize - 1 - i, corner); });
    // The corners go over the inside's fill: where they overlap it they must cover it.
    const QRect insideRect(left, top, sampleSize - left - right, sampleSize - top - bottom);
    for (int y = insideRect.top(); y <= insideRect.bottom(); ++y) {
        for (int x = insideRect.left(); x <= insideRect.right(); ++x) {
            const bool inCorner = (x < corner || x >= sampleSize - corner) &&
                                  (y < corner || y >= sampleSize - corner);
            if (inCorner && qAlpha(sample.pixel(x, y)) != 255)
                return false;
        }
    }

    QList<Part> parts{{r.adjusted(left, top, -right, -bottom), {}, QColor::fromRgb(inside)}};
    const int length = r.width() - 2 * corner;
    const int height = r.height() - 2 * corner;
    for (int i = 0; i < top; ++i)
        addLine(parts, QRect(r.left() + corner, r.top() + i, length, 1), sample, QPoint(corner, i));
    for (int i = 0; i < bottom; ++i) {
        addLine(parts, QRect(r.left() + corner, r.bottom() - i, length, 1), sample,
                QPoint(corner, sampleSize - 1 - i));
    }
    for (int i = 0; i < left; ++i)
        addLine(parts, QRect(r.left() + i, r.top() + corner, 1, height), sample, QPoint(i, corner));
    for (int i = 0; i < right; ++i) {
        addLine(parts, QRect(r.right() - i, r.top() + corner, 1, height), sample,
                QPoint(sampleSize - 1 - i, corner));
    }
    const int far = sampleSize - corner;
    const QSize cornerSize(corner, corner);
    parts.append({QRect(r.topLeft(), cornerSize), QRect(QPoint(0, 0), cornerSize), {}});
    parts.append({QRect(QPoint(r.right() - corner + 1, r.top()), cornerSize),
                  QRect(QPoint(far, 0), cornerSize),
                  {}});
    parts.append({QRect(QPoint(r.left(), r.bottom() - corner + 1), cornerSize),
                  QRect(QPoint(0, far), cornerSize),
                  {}});
    parts.append({QRect(QPoint(r.right() - corner + 1, r.bottom() - corner + 1), cornerSize),
                  QRect(QPoint(far, far), cornerSize),
                  {}});

    paintByArea(p, exposed, parts, [&](const Part &part) {
        if (part.fill.isValid())
            p.fillRect(part.target, part.fill);
        else
            p.drawImage(part.target, sample, part.source);
    });
    return true;
}
