#include "inputquery.h"

#include "framemargins.h"
#include "placement.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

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

bool InputQuery(const QString &caption, const QString &prompt, QString &value, QWidget *parent)
{
    // Qt centres a box over its parent; the classic one opens in the middle of the screen.
    QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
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

    // Qt's box lets its layout set its minimum and maximum; the classic box has one size.
    if (QLayout *layout = box.layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    const QSize hint = box.sizeHint();
    box.setFixedSize(qMax(hint.width(), titleBarWidth(caption, &box)), hint.height());
    // The asking window has a frame of the same kind: its size is the best guess until the
    // box's own is known.
    box.placeOnScreen(frameMarginsOf(parent ? parent->window() : nullptr));

    if (box.exec() != QDialog::Accepted)
        return false;
    value = box.textValue();
    return true;
}
