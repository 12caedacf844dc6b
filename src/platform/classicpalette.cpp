#include "classicpalette.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb active;
    QRgb disabled;
    QRgb inactive;
};

// Qt's own light palette (its Fusion style's standard one, which the window's pixels are drawn
// and tested with), written out so that no theme and no later Qt can turn it dark.
constexpr RoleColours classicColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Button, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe, 0xff9f9f9f},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::BrightText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe, 0xff000000},
    {QPalette::Base, 0xffffffff, 0xffefefef, 0xffffffff},
    {QPalette::Window, 0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1, 0xff767676},
    {QPalette::Highlight, 0xff308cc6, 0xff919191, 0xff308cc6},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
};

// Tooltips drawn in the palette's colours, black on tooltip yellow, on every platform: Windows'
// own style paints a tooltip from its theme (light grey on white), whatever the palette says, so
// each tooltip label gets a style that paints it from the palette, Fusion, as Qt draws
// tooltips on Linux.
class ClassicToolTips : public QObject
{
public:
    explicit ClassicToolTips(QObject *parent)
        : QObject(parent)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A tooltip label polishes itself when it is made, before it measures itself.
        if (event->type() == QEvent::Polish && watched->inherits("QTipLabel")) {
            auto *tip = static_cast<QWidget *>(watched);
            if (!m_style)
                m_style = QStyleFactory::create(QStringLiteral("Fusion"));
            if (m_style && tip->style() != m_style) {
                m_style->setParent(this);
                tip->setStyle(m_style);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QStyle> m_style;
};

} // namespace

QPalette classicPalette()
{
    QPalette palette;
    for (const RoleColours &c : classicColours) {
        // setColor marks each role as set, so nothing is left for a theme to fill in.
        palette.setColor(QPalette::Active, c.role, QColor::fromRgba(c.active));
        palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba(c.disabled));
        palette.setColor(QPalette::Inactive, c.role, QColor::fromRgba(c.inactive));
    }
    return palette;
}

void applyClassicPalette()
{
    const QPalette palette = classicPalette();
    QApplication::setPalette(palette);
    // The tooltips' own palette, which the platform's theme sets apart from the application's.
    QToolTip::setPalette(palette);
    static QPointer<ClassicToolTips> tips;
    if (!tips) {
        tips = new ClassicToolTips(qApp);
        qApp->installEventFilter(tips);
    }
}
