#include "textrows.h"

#include "fonts.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

TextRows::TextRows(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    takeFontMetrics();
}

void TextRows::takeFontMetrics()
{
    m_metrics = lineMetrics(font());
}

void TextRows::setTexts(const QStringList &texts)
{
    m_rows.clear();
    m_rows.reserve(texts.size());
    for (const QString &text : texts)
        m_rows.append({text, QString(), QColor(), QColor()});
    m_current = -1;
    updateOpaque();
    update();
}

QString TextRows::text(int row) const
{
    return has(row) ? m_rows.at(row).text : QString();
}

void TextRows::setText(int row, const QString &text)
{
    if (!has(row) || m_rows.at(row).text == text)
        return;
    m_rows[row].text = text;
    updateRow(row);
    notifyRowTextChanged(this, row);
}

void TextRows::setAlignment(Qt::Alignment horizontal)
{
    m_alignment = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void TextRows::setTextColor(int row, const QColor &color)
{
    if (!has(row) || m_rows.at(row).textColor == color)
        return;
    m_rows[row].textColor = color;
    updateRow(row);
}

QColor TextRows::textColor(int row) const
{
    const QColor own = has(row) ? m_rows.at(row).textColor : QColor();
    return own.isValid() ? own : palette().color(QPalette::WindowText);
}

void TextRows::setBackground(int row, const QColor &color)
{
    if (!has(row) || m_rows.at(row).background == color)
        return;
    m_rows[row].background = color;
    updateOpaque();
    updateRow(row);
}

QColor TextRows::background(int row) const
{
    return has(row) ? m_rows.at(row).background : QColor();
}

void TextRows::setRowNames(const QStringList &names)
{
    for (int row = 0; row < count(); ++row)
        m_rows[row].name = row < names.size() ? names.at(row) : QString();
}

void TextRows::setCurrentRow(int row)
{
    const int current = has(row) ? row : -1;
    if (current == m_current)
        return;
    m_current = current;
    notifyCurrentRowChanged(this, current);
}

QString TextRows::shownRowName(int row) const
{
    return has(row) ? m_rows.at(row).name : QString();
}

int TextRows::rowHeight() const
{
    return m_metrics.height();
}

QRect TextRows::rowRect(int row) const
{
    const int h = rowHeight();
    return QRect(0, row * h, width(), h);
}

void TextRows::updateRow(int row)
{
    update(rowRect(row));
}

// Where every row is opaque and the rows fill the widget, Qt need not paint what lies under it.
void TextRows::updateOpaque()
{
    bool opaque = !m_rows.isEmpty() && rowsHeight() >= height();
    for (const Row &row : std::as_const(m_rows))
        opaque = opaque && row.background.isValid() && row.background.alpha() == 255;
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TextRows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        takeFontMetrics();
        updateOpaque();
        update();
    }
    QWidget::changeEvent(event);
}

void TextRows::resizeEvent(QResizeEvent *)
{
    updateOpaque();
}

void TextRows::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setFont(font());
    const int h = rowHeight();
    const int ascent = m_metrics.ascent;
    const QRect dirty = event->rect();
    // Only the rows that need it: a step repaints the two rows whose bar moved.
    const int first = h > 0 ? qMax(0, dirty.top() / h) : 0;
    const int last = h > 0 ? qMin(count() - 1, dirty.bottom() / h) : count() - 1;
    for (int i = first; i <= last; ++i) {
        const Row &row = m_rows.at(i);
        const QRect r = rowRect(i);
        if (!r.intersects(dirty))
            continue;
        // Each row draws as a label of its own would: within its own rectangle.
        p.setClipRect(r);
        if (row.background.isValid())
            p.fillRect(r, row.background);
        if (row.text.isEmpty())
            continue;
        const int x = alignedTextLeft(fontMetrics(), m_alignment, width(), row.text);
        p.setPen(row.textColor.isValid() ? row.textColor : palette().color(QPalette::WindowText));
        p.drawText(QPoint(x, r.top() + ascent), row.text);
    }
}
