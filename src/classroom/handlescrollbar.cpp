#include "handlescrollbar.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

// Fusion draws the groove as one gradient over the whole bar and the arrows alike at every
// value (it has no transient bars); another style may grey an arrow at the range's end.
bool drawsTheRestAlike(const QStyle *style)
{
    return style && style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
           !style->styleHint(QStyle::SH_ScrollBar_Transient);
}

} // namespace

HandleScrollBar::HandleScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
    , m_handleOnly(drawsTheRestAlike(style()))
{}

QRect HandleScrollBar::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void HandleScrollBar::sliderChange(SliderChange change)
{
    if (!m_handleOnly || change == SliderOrientationChange || m_painted.isNull()) {
        QScrollBar::sliderChange(change);
        return;
    }
    const QRect now = handleRect();
    if (now != m_painted)
        update(now.united(m_painted));
}

void HandleScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    m_painted = handleRect();
}

void HandleScrollBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        m_handleOnly = drawsTheRestAlike(style());
        m_painted = QRect();
    }
    QScrollBar::changeEvent(event);
}
