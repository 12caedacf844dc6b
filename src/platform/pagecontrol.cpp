#include "pagecontrol.h"

#include "framesample.h"

#include <QPaintEvent>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

PageControl::PageControl(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabBar(this))
{
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setFocusPolicy(Qt::TabFocus);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { showCurrent(); });
}

void PageControl::addSheet(QWidget *sheet, const QString &caption)
{
    sheet->setParent(this);
    sheet->setGeometry(sheetRect());
    m_sheets.append(sheet);
    m_tabs->addTab(caption);
    showCurrent();
}

void PageControl::setCurrentIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

int PageControl::currentIndex() const
{
    return m_tabs->currentIndex();
}

QWidget *PageControl::currentSheet() const
{
    const int i = m_tabs->currentIndex();
    return i >= 0 && i < m_sheets.size() ? m_sheets.at(i) : nullptr;
}

void PageControl::showCurrent()
{
    QWidget *current = currentSheet();
    for (QWidget *sheet : std::as_const(m_sheets))
        sheet->setVisible(sheet == current);
}

QRect PageControl::sheetRect() const
{
    return QRect(m_sheetMargin, m_tabBand, width() - 2 * m_sheetMargin,
                 height() - m_tabBand - m_sheetMargin);
}

QRect PageControl::paneRect() const
{
    // The pane's frame runs just outside the sheets, overlapping the foot of the tabs.
    return QRect(0, m_tabBand - 2, width(), height() - m_tabBand + 2);
}

void PageControl::setMargins(int tabBand, int sheetMargin)
{
    m_tabBand = tabBand;
    m_sheetMargin = sheetMargin;
    placeChildren();
    update();
}

void PageControl::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void PageControl::placeChildren()
{
    const int tabHeight = qMin(m_tabs->sizeHint().height(), m_tabBand);
    m_tabs->setGeometry(2, m_tabBand - tabHeight, width() - 4, tabHeight);
    for (QWidget *sheet : std::as_const(m_sheets))
        sheet->setGeometry(sheetRect());
}

void PageControl::paintEvent(QPaintEvent *event)
{
    QStylePainter p(this);
    QStyleOptionTabWidgetFrame option;
    option.initFrom(this);
    option.rect = paneRect();
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = m_tabs->size();
    option.tabBarRect = m_tabs->geometry();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    if (!drawFrameFromSample(p, event->region(), style(), QStyle::PE_FrameTabWidget, option, this))
        p.drawPrimitive(QStyle::PE_FrameTabWidget, option);
}
