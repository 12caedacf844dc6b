#include "panel.h"

#include "accessible.h"
#include "byarea.h"
#include "fonts.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

namespace {

struct Fill {
    QRect target;
    QColor color;
};
using Fills = QVarLengthArray<Fill, 13>; // the colour and three frames

// A frame w pixels wide: topLeft along the top and left edges, bottomRight along the others,
// which own the corners they share with the first two.
void addFrame(Fills &fills, const QRect &r, const QColor &topLeft, const QColor &bottomRight, int w)
{
    fills.append({QRect(r.left(), r.top(), r.width() - w, w), topLeft});
    fills.append({QRect(r.left(), r.top(), w, r.height() - w), topLeft});
    fills.append({QRect(r.left(), r.bottom() - w + 1, r.width(), w), bottomRight});
    fills.append({QRect(r.right() - w + 1, r.top(), w, r.height()), bottomRight});
}

} // namespace

Panel::Panel(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Panel::setBevel(Bevel bevel)
{
    m_bevel = bevel;
    update();
}

void Panel::setSunkenEdge(bool on)
{
    m_sunkenEdge = on;
    update();
}

void Panel::setLineWidth(int pixels)
{
    m_lineWidth = qMax(1, pixels);
    update();
}

void Panel::setBorderWidth(int pixels)
{
    m_borderWidth = pixels;
    update();
}

void Panel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    // A panel with a colour of its own hides everything behind it; tell Qt so it need not paint
    // the parent first.
    setAttribute(Qt::WA_OpaquePaintEvent, m_color.isValid() && m_color.alpha() == 255);
    update();
}

void Panel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
    notifyShownTextChanged(this);
}

void Panel::setCaptionColor(const QColor &color)
{
    m_captionColor = color;
    update();
}

QRect Panel::clientRect() const
{
    QRect r = rect();
    const int w = m_lineWidth;
    if (m_sunkenEdge)
        r.adjust(2 * w, 2 * w, -2 * w, -2 * w);
    if (m_bevel != Bevel::None)
        r.adjust(w, w, -w, -w);
    return r;
}

void Panel::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QPalette &pal = palette();
    Fills fills;
    if (m_color.isValid())
        fills.append({rect(), m_color});

    QRect r = rect();
    const int w = m_lineWidth;
    if (m_sunkenEdge) {
        addFrame(fills, r, pal.color(QPalette::Dark), pal.color(QPalette::Light), w);
        r.adjust(w, w, -w, -w);
        addFrame(fills, r, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight), w);
        r.adjust(w, w, -w, -w);
    }
    if (m_bevel == Bevel::Raised)
        addFrame(fills, r, pal.color(QPalette::Light), pal.color(QPalette::Dark), w);
    paintByArea(p, event->region(), fills,
                [&p](const Fill &fill) { p.fillRect(fill.target, fill.color); });

    if (m_caption.isEmpty())
        return;
    const QRect area =
        clientRect().adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    // One row, centred both ways; what does not fit is cut at both sides, never wrapped.
    const LineMetrics lm = lineMetrics(font());
    const int advance = fontMetrics().horizontalAdvance(m_caption);
    const int x = area.left() + (area.width() - advance) / 2;
    const int top = area.top() + (area.height() - lm.height()) / 2;
    p.setClipRect(area);
    p.setFont(font());
    p.setPen(m_captionColor.isValid() ? m_captionColor : pal.color(QPalette::WindowText));
    p.drawText(QPoint(x, top + lm.ascent), m_caption);
}
