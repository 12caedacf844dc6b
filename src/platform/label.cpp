#include "label.h"

#include "accessible.h"
#include "fonts.h"

#include <QEvent>
#include <QPainter>

Label::Label(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Label::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
    notifyShownTextChanged(this);
}

void Label::setAlignment(Qt::Alignment horizontal)
{
    m_alignment = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void Label::setTextColor(const QColor &color)
{
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

QColor Label::textColor() const
{
    return m_textColor.isValid() ? m_textColor : palette().color(QPalette::WindowText);
}

void Label::setBackground(const QColor &color)
{
    if (color == m_background)
        return;
    m_background = color;
    setAttribute(Qt::WA_OpaquePaintEvent, m_background.isValid() && m_background.alpha() == 255);
    update();
}

void Label::setEngraving(int pixels)
{
    m_engraving = qMax(1, pixels);
    update();
}

int Label::lineHeight() const
{
    return lineMetrics(font()).height();
}

void Label::adjustToText()
{
    resize(fontMetrics().horizontalAdvance(m_text), lineHeight());
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_background.isValid())
        p.fillRect(rect(), m_background);
    if (m_text.isEmpty())
        return;

    p.setFont(font());
    const QPoint baseline(alignedTextLeft(fontMetrics(), m_alignment, width(), m_text),
                          lineMetrics(font()).ascent);

    if (isEnabled()) {
        p.setPen(textColor());
        p.drawText(baseline, m_text);
        return;
    }
    // Engraved: a highlight copy right and below, the shadow-coloured text on top.
    const QPalette &pal = palette();
    p.setPen(pal.color(QPalette::Active, QPalette::Light));
    p.drawText(baseline + QPoint(m_engraving, m_engraving), m_text);
    p.setPen(pal.color(QPalette::Active, QPalette::Dark));
    p.drawText(baseline, m_text);
}
