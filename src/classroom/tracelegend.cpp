/*
 * Draws a two-item colour key, each item a square followed by its word. Square and spacing come
 * from the widget's font, and the swatch positions, the size hint and the painting are all
 * computed from them, so their sums have to change together.
 */
#include "tracelegend.h"

#include <QEvent>
#include <QPainter>

TraceLegend::TraceLegend(const QColor &written, const QColor &read, QWidget *parent)
    : QWidget(parent)
    , m_written(written)
    , m_read(read)
{
    setObjectName(QStringLiteral("traceLegend"));
    setAccessibleName(QStringLiteral("Цвета таблицы"));
    setAccessibleDescription(
        QStringLiteral("жёлтый — %1, оранжевый — %2").arg(writtenText(), readText()));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int TraceLegend::swatchSize() const
{
    return fontMetrics().ascent();
}

int TraceLegend::gap() const
{
    // pixelSize() is -1 for a font set in points: half of it is 0 and the floor of 4 holds. A
    // 20-pixel face gives 10.
    return qMax(4, font().pixelSize() / 2);
}

QRect TraceLegend::writtenSwatch() const
{
    const int s = swatchSize();
    return QRect(0, (height() - s) / 2, s, s);
}

QRect TraceLegend::readSwatch() const
{
    const int s = swatchSize();
    // With a swatch of 16, a gap of 8 and a first word 70 wide, x is 16 + 8 + 70 + 24 = 118.
    const int x = s + gap() + fontMetrics().horizontalAdvance(writtenText()) + 3 * gap();
    return QRect(x, (height() - s) / 2, s, s);
}

QSize TraceLegend::sizeHint() const
{
    const QFontMetrics m = fontMetrics();
    const int width = 2 * (swatchSize() + gap()) + m.horizontalAdvance(writtenText()) + 3 * gap() +
                      m.horizontalAdvance(readText());
    return QSize(width, m.height() + gap() / 2);
}

void TraceLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics m = fontMetrics();
    const int baseline = (height() - m.height()) / 2 + m.ascent();
    const auto item = [&](const QRect &swatch, const QColor &colour, const QString &text) {
        painter.fillRect(swatch, colour);
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen draws drawRect() a pixel wider and taller than its rectangle; the -1
        // keeps the outline inside the swatch.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.drawText(swatch.right() + 1 + gap(), baseline, text);
    };
    item(writtenSwatch(), m_written, writtenText());
    item(readSwatch(), m_read, readText());
}

void TraceLegend::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}
