#include "glyphs.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPolygonF>

#include <array>

namespace {

constexpr int glyphSize = 24;
constexpr int glyphCount = 5;
static_assert(static_cast<int>(Glyph::Pause) == glyphCount - 1, "the caches index by Glyph");
constexpr QRgb magenta = qRgb(255, 0, 255);
constexpr QRgb discGrey = qRgb(64, 64, 64);
// The clock starts the automatic run; its lighter disc sets it apart from the stepping buttons.
constexpr QRgb clockDiscGrey = qRgb(112, 112, 112);
constexpr QRgb symbolWhite = qRgb(255, 255, 255);

// The disc is centred on the picture's middle, leaving one pixel of background all round.
constexpr qreal discCentre = glyphSize / 2.0;
constexpr qreal discRadius = 11.2; // rows of 8, 12, 14, 16, 18, 20, 20, 22...: a round outline

// A pixel belongs to the disc when its centre lies inside the circle: a hard edge, so that no
// pixel is a blend of grey and magenta that would show as a pink fringe once magenta turns
// transparent.
// On a picture of size pixels, the design's 24-pixel geometry is scaled by size / 24.
bool inDisc(int x, int y, int size)
{
    const qreal unit = qreal(glyphSize) / size;
    const qreal dx = (x + 0.5) * unit - discCentre;
    const qreal dy = (y + 0.5) * unit - discCentre;
    return dx * dx + dy * dy <= discRadius * discRadius;
}

void drawSymbol(QPainter &p, Glyph glyph)
{
    const QColor white(symbolWhite);
    p.setPen(Qt::NoPen);
    p.setBrush(white);
    switch (glyph) {
    case Glyph::Start: {
        // Its centroid sits a little right of the middle, which reads as centred for a triangle;
        // the upright edge lies on whole pixels and stays sharp.
        p.drawPolygon(QPolygonF({QPointF(9, 5.5), QPointF(9, 18.5), QPointF(19, 12)}));
        break;
    }
    case Glyph::Next:
        // Arms at 45 degrees through pixel corners: the steps come out even, not smeared.
        p.drawPolygon(QPolygonF({QPointF(7, 6), QPointF(11, 6), QPointF(17, 12), QPointF(11, 18),
                                 QPointF(7, 18), QPointF(13, 12)}));
        break;
    case Glyph::Stop:
        // Whole pixels: the square's edges stay sharp.
        p.drawRect(QRectF(7, 7, 10, 10));
        break;
    case Glyph::Auto:
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(white, 2.0));
        p.drawEllipse(QPointF(discCentre, discCentre), 7.5, 7.5);
        // Hands at three o'clock, two pixels wide on whole pixels so that they stay sharp.
        p.setPen(Qt::NoPen);
        p.setBrush(white);
        p.drawRect(QRectF(11, 7, 2, 6));
        p.drawRect(QRectF(11, 11, 5, 2));
        break;
    case Glyph::Pause:
        p.drawRect(QRectF(7, 6, 4, 12));
        p.drawRect(QRectF(13, 6, 4, 12));
        break;
    }
}

// The picture at size pixels, background transparent (QImage::Format_ARGB32): the symbol is
// antialiased over a disc-coloured square, and only the disc's own pixels are copied out, in
// one pass over the rows, so that its rim is never blended with the background.
QImage renderGlyph(Glyph glyph, int size = glyphSize)
{
    QImage layer(size, size, QImage::Format_RGB32);
    layer.fill(glyph == Glyph::Auto ? clockDiscGrey : discGrey);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(qreal(size) / glyphSize, qreal(size) / glyphSize);
        drawSymbol(p, glyph);
    }

    QImage out(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size; ++x)
            to[x] = inDisc(x, y, size) ? from[x] | 0xff000000u : 0u;
    }
    return out;
}

// The transparent picture in 24-bit colour, magenta where it is transparent.
QImage onMagenta(const QImage &glyph)
{
    QImage out(glyph.size(), QImage::Format_RGB888);
    for (int y = 0; y < glyph.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
        uchar *to = out.scanLine(y);
        for (int x = 0; x < glyph.width(); ++x, to += 3) {
            const QRgb pixel = qAlpha(from[x]) ? from[x] : magenta;
            to[0] = uchar(qRed(pixel));
            to[1] = uchar(qGreen(pixel));
            to[2] = uchar(qBlue(pixel));
        }
    }
    return out;
}

// Draws the glyph for whatever size Qt asks, keeping the sizes it has drawn.
class GlyphEngine : public QIconEngine
{
public:
    explicit GlyphEngine(Glyph glyph)
        : m_glyph(glyph)
    {}

    QIconEngine *clone() const override { return new GlyphEngine(m_glyph); }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMax(1, qMin(size.width(), size.height()));
        auto it = m_drawn.constFind(side);
        if (it == m_drawn.constEnd())
            it = m_drawn.insert(side, renderGlyph(m_glyph, side));
        return QPixmap::fromImage(*it);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Drawn at the device's own resolution, so a scaled screen gets no stretched pixels.
        const qreal ratio = painter->device()->devicePixelRatioF();
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), shown);
    }

private:
    Glyph m_glyph;
    QHash<int, QImage> m_drawn; // images, not pixmaps: an icon may outlive the application
};

std::size_t indexOf(Glyph glyph)
{
    return static_cast<std::size_t>(glyph);
}

// The 24-pixel pictures, drawn once.
const QImage &drawnGlyph(Glyph glyph)
{
    static const std::array<QImage, glyphCount> drawn = [] {
        std::array<QImage, glyphCount> all;
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = renderGlyph(static_cast<Glyph>(i));
        return all;
    }();
    return drawn.at(indexOf(glyph));
}

} // namespace

QImage glyphBitmap(Glyph glyph)
{
    return onMagenta(drawnGlyph(glyph));
}

QPixmap glyphPixmap(Glyph glyph)
{
    // Made on each call, never kept: a pixmap belongs to the window system's connection and
    // must not outlive the QGuiApplication, as a static one would.
    return QPixmap::fromImage(drawnGlyph(glyph));
}

QIcon glyphIcon(Glyph glyph)
{
    return QIcon(new GlyphEngine(glyph));
}
