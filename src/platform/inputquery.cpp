#include "inputquery.h"

#include "framemargins.h"
#include "placement.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

qreal boxScale = 1;

// The application's style with the box's spaces scaled: its margins and spacings, its buttons'
// icons, and what a button and an edit add round their text (the text itself grows with the
// font). Frames and lines keep the style's width.
class ScaledStyle : public QProxyStyle
{
public:
    explicit ScaledStyle(qreal factor)
        : QProxyStyle(QApplication::style()->name())
        , m_factor(factor)
    {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        switch (metric) {
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing:
        case PM_ButtonIconSize:
        case PM_SmallIconSize:
            return base > 0 ? scaled(base) : base;
        default:
            return base;
        }
    }

    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption *option,
                      const QWidget *widget) const override
    {
        const int base =
            QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
        return base > 0 ? scaled(base) : base;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        if (type != CT_PushButton && type != CT_LineEdit)
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        // What the style makes of the contents at the design's size (its margins, a button's
        // smallest width), scaled: the contents' text has grown with the font already.
        const QSize design(int(std::lround(contents.width() / m_factor)),
                           int(std::lround(contents.height() / m_factor)));
        const QSize base = QProxyStyle::sizeFromContents(type, option, design, widget);
        return QSize(scaled(base.width()), scaled(base.height()));
    }

private:
    int scaled(int pixels) const { return int(std::lround(pixels * m_factor)); }

    qreal m_factor;
};

// The classic box's frame: a title with the close button and the system menu, no minimise or
// maximise button, and no resizing.
constexpr Qt::WindowFlags boxFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                     Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// The box with the classic frame, opened with its frame centred on a screen. The frame's size
// is known only once the window system has framed the box; until then the box is placed by an
// estimate (the asking window's frame, when there is one), and it is placed again, once, when
// the real frame shows up.
class InputBox : public QInputDialog
{
public:
    InputBox(QWidget *parent, QScreen *screen)
        : QInputDialog(parent, boxFlags)
        , m_screen(screen)
    {}

    void placeOnScreen(const QMargins &estimatedFrame)
    {
        m_estimate = estimatedFrame;
        centre(frameMarginsNow().isNull() ? m_estimate : frameMarginsNow());
    }

protected:
    bool event(QEvent *event) override
    {
        const bool result = QInputDialog::event(event);
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::WindowActivate:
            if (!m_placedOnFrame && !frameMarginsNow().isNull()) {
                m_placedOnFrame = true;
                if (frameMarginsNow() != m_estimate)
                    centre(frameMarginsNow());
            }
            break;
        default:
            break;
        }
        return result;
    }

private:
    QMargins frameMarginsNow() const { return frameMargins(*this); }

    void centre(const QMargins &frame)
    {
        if (!m_screen)
            return;
        // A top-level widget's position is its frame's top-left.
        move(placedTopLeft(size().grownBy(frame), m_screen->availableGeometry()));
    }

    QScreen *m_screen;
    QMargins m_estimate;
    bool m_placedOnFrame = false;
};

// How wide a title bar must be to show caption whole: the caption in the title font, which
// window managers draw bold, and on either side room for two title-bar buttons (the system menu
// or icon, the close button), so that a caption centred between them fits as well.
int titleBarWidth(const QString &caption, const QWidget *box)
{
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int button = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + 4 * button;
}

QMargins frameMarginsOf(const QWidget *w)
{
    return w && w->isVisible() ? frameMargins(*w) : QMargins();
}

} // namespace

void setInputQueryScale(qreal factor)
{
    boxScale = factor > 0 ? factor : 1;
}

bool InputQuery(const QString &caption, const QString &prompt, QString &value, QWidget *parent)
{
    // Qt centres a box over its parent; the classic one opens in the middle of the screen.
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // At the design's size the box keeps the application's style as it is.
    std::unique_ptr<ScaledStyle> style;
    if (std::abs(boxScale - 1) > 1e-6)
        style = std::make_unique<ScaledStyle>(boxScale);
    InputBox box(parent, screen);
    box.setWindowTitle(caption);
    box.setInputMode(QInputDialog::TextInput);
    box.setLabelText(prompt);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Cancel"));
    box.setTextValue(value);
    box.setWindowModality(Qt::ApplicationModal);
    if (auto *edit = box.findChild<QLineEdit *>())
        edit->setMaxLength(InputQueryMaxLength);

    // A style reaches only the widget it is set on, not the box's parts.
    if (style) {
        box.setStyle(style.get());
        for (QWidget *part : box.findChildren<QWidget *>())
            part->setStyle(style.get());
    }

#ifdef Q_OS_WASM
    // In a page the buttons are at least as high as a finger needs (32 CSS pixels), whatever
    // the zoom.
    for (QPushButton *button : box.findChildren<QPushButton *>())
        button->setMinimumHeight(std::max(button->minimumHeight(), 32));
#endif
    // Qt's box lets its layout set its minimum and maximum; the classic box has one size.
    if (QLayout *layout = box.layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    const QSize hint = box.sizeHint();
    // The title bar's room grows with the rest of the box, so that the box is the same picture
    // at every scale, and the caption stays whole.
    const int title = int(std::lround(titleBarWidth(caption, &box) * boxScale));
    box.setFixedSize(qMax(hint.width(), title), hint.height());
    // The asking window has a frame of the same kind: its size is the best guess until the
    // box's own is known.
    box.placeOnScreen(frameMarginsOf(parent ? parent->window() : nullptr));

    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}
