#include "zoom.h"

#include "designscale.h"
#include "fonts.h"
#include "framemargins.h"
#include "inputquery.h"
#include "notice.h"
#include "placement.h"
#include "sharedscreen.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QWheelEvent>

#include <cmath>

namespace {

// The zoom keys, one table: Ctrl+Plus also comes as Ctrl+= (the same key unshifted) and from
// the keypad, which Qt matches to Ctrl+Plus.
struct ZoomKey {
    const char *name;
    QList<QKeySequence> keys;
    void (Zoom::*act)();
};

const QList<ZoomKey> &zoomKeys()
{
    static const QList<ZoomKey> keys = {
        {"zoomIn",
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         &Zoom::zoomIn},
        {"zoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &Zoom::zoomOut},
        {"zoomReset", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &Zoom::resetZoom},
        {"fullScreen", {QKeySequence(Qt::Key_F11)}, &Zoom::toggleFullScreen},
        {"leaveFullScreen", {QKeySequence(Qt::Key_Escape)}, &Zoom::leaveFullScreen},
    };
    return keys;
}

constexpr qreal sameFactor = 1e-6;

// The largest start factor. On the desktop a window starts at its design's size, or smaller
// where that does not fit; a web page is the window's own place, and the window fills it.
qreal startLimit()
{
#ifdef Q_OS_WASM
    return Zoom::steps().last() / 100.0;
#else
    return 1.0;
#endif
}

// Said over the window when the next step up does not fit the screen: for two seconds, in a
// caption's size (the design's 19 px, as "Память:") at the zoom the window has.
const char16_t noRoomText[] = u"Больше не помещается на экране. F11 — во весь экран";
constexpr int noRoomMs = 2000;
constexpr int noRoomPixels = 19;

} // namespace

const QList<int> &Zoom::steps()
{
    static const QList<int> percent = {100, 125, 150, 175, 200, 250, 300};
    return percent;
}

Zoom::Zoom(QWidget *window, QSize design, ApplyAtFactor apply)
    : QObject(window)
    , m_form(window)
    , m_design(design)
    , m_apply(std::move(apply))
    , m_boxFont(QApplication::font())
{
    createActions();
    m_form->installEventFilter(this);
    // Ctrl+wheel anywhere in the window; the memos would zoom their own text otherwise.
    for (QWidget *w : m_form->findChildren<QWidget *>())
        w->installEventFilter(this);
    m_notice = new Notice(m_form);

    m_startFactor = largestFittingFactor(startLimit());
    setFactor(m_startFactor);
    centre();
}

Zoom::~Zoom()
{
    applyBoxFont(1.0);
}

void Zoom::createActions()
{
    for (const ZoomKey &key : zoomKeys()) {
        auto *action = new QAction(m_form);
        action->setObjectName(QString::fromLatin1(key.name));
        action->setShortcuts(key.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, key.act);
        m_form->addAction(action);
        if (key.act == &Zoom::leaveFullScreen) {
            m_leaveAction = action;
            action->setEnabled(false); // Escape is the window's own only in full screen
        }
    }
}

void Zoom::apply(qreal f, QSize windowSize)
{
    m_factor = f;
    m_apply(f, windowSize);
}

QScreen *Zoom::screen() const
{
    QScreen *s = m_form->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

QMargins Zoom::frame() const
{
#ifdef Q_OS_WASM
    // In a browser the page's canvas is the window's place, of the design's size: Qt draws no
    // frame round a window that fills it, though it reports one, which would start the window
    // smaller than the canvas.
    return QMargins();
#endif
    const QMargins now = frameMargins(*m_form);
    if (!m_fullScreen && !now.isNull())
        m_lastFrame = now;
    return m_lastFrame;
}

QSize Zoom::frameExtra() const
{
    const QMargins f = frame();
    return QSize(f.left() + f.right(), f.top() + f.bottom());
}

QSize Zoom::freeSize() const
{
    const QSize page = screen()->availableGeometry().size();
    if (m_designPart)
        return m_designPart(page).size();
    return page - QSize(m_keptFree, 0);
}

bool Zoom::fits(qreal f) const
{
    if (!screen())
        return true;
    const QSize whole = DesignScale{f}(m_design) + frameExtra();
    const QSize free = freeSize();
    return whole.width() <= free.width() && whole.height() <= free.height();
}

qreal Zoom::largestFittingFactor(qreal limit) const
{
    if (!screen())
        return limit;
    return ::largestFittingFactor(m_design, freeSize() - frameExtra(), limit);
}

// The largest step below limit that fits, else the largest factor that does.
qreal Zoom::largestFittingStep(qreal limit) const
{
    qreal target = largestFittingFactor(limit);
    for (int percent : steps()) {
        const qreal f = percent / 100.0;
        if (f < limit && fits(f))
            target = f;
    }
    return target;
}

void Zoom::keepWidthFree(int width)
{
    if (width == m_keptFree)
        return;
    m_keptFree = width;
    if (m_fullScreen)
        return; // the window's own factor is looked at again when it leaves full screen
    if (!fits(factor())) {
        if (m_factorGivenUp <= 0)
            m_factorGivenUp = factor();
        changeTo(largestFittingStep(factor()));
    } else if (m_factorGivenUp > 0 && width == 0) {
        const qreal back = m_factorGivenUp;
        m_factorGivenUp = 0;
        if (fits(back))
            changeTo(back);
    }
}

void Zoom::setBesideInFullScreen(std::function<int(QSize screen)> besideWidth)
{
    m_beside = std::move(besideWidth);
}

void Zoom::relayFullScreen()
{
    if (m_fullScreen)
        applyFullScreen();
}

void Zoom::setDesignPart(std::function<QRect(QSize page)> designPart)
{
    const bool sharing = bool(designPart);
    // A zoom the user chose, which the part may not fit, comes back when the page is whole.
    if (sharing && !m_designPart)
        m_factorBeforePart = std::abs(factor() - m_startFactor) < sameFactor ? 0 : factor();
    m_designPart = std::move(designPart);
    fitScreen();
    if (!sharing && m_factorBeforePart > 0) {
        const qreal back = m_factorBeforePart;
        m_factorBeforePart = 0;
        if (fits(back) && std::abs(back - factor()) >= sameFactor)
            changeTo(back);
    }
}

QRect Zoom::designArea(QSize windowSize) const
{
    if (m_fullScreen)
        return QRect(0, 0, windowSize.width() - m_besideNow, windowSize.height());
    if (m_designPart)
        return m_designPart(windowSize);
    return QRect(QPoint(), windowSize);
}

// The design as large as the screen, less what is left beside it, allows.
void Zoom::applyFullScreen()
{
    const QSize whole = screen()->geometry().size();
    m_besideNow = m_beside ? qBound(0, m_beside(whole), whole.width() - 1) : 0;
    const qreal f = ::largestFittingFactor(m_design, whole - QSize(m_besideNow, 0), 1000);
    apply(f, whole);
    applyBoxFont(f);
}

void Zoom::setFactor(qreal f)
{
    m_notice->hide(); // it was placed for the window's old size
#ifdef Q_OS_WASM
    // A browser shows the window full screen on its page: the window is the page's free
    // area, the design in its middle.
    if (const QScreen *s = screen()) {
        apply(f, s->availableGeometry().size());
        applyBoxFont(f);
        return;
    }
#endif
    apply(f);
    applyBoxFont(f);
}

// The input box is a window of its own and takes the application's font, not the window's; its
// spaces are scaled with it.
void Zoom::applyBoxFont(qreal f)
{
#ifdef Q_OS_WASM
    // A page on a phone shows the window far below 100 %; the box, a window of its own in the
    // page's middle, has room for its design's size there, and its text and buttons stay
    // readable and within a finger's reach.
    f = std::max(f, 1.0);
#endif
    setInputQueryScale(f);
    if (std::abs(f - 1.0) < sameFactor) {
        if (QApplication::font() != m_boxFont)
            QApplication::setFont(m_boxFont);
        return;
    }
    QFont font = m_boxFont;
    const int pixels =
        m_boxFont.pixelSize() > 0 ? m_boxFont.pixelSize() : QFontInfo(m_boxFont).pixelSize();
    font.setPixelSize(qMax(1, qRound(pixels * f)));
    QApplication::setFont(font);
}

void Zoom::changeTo(qreal f)
{
    const QPoint centre = m_form->frameGeometry().center();
    setFactor(f);
    moveCentreTo(centre);
}

void Zoom::zoomIn()
{
    if (m_fullScreen)
        return;
    bool stepAbove = false;
    for (int percent : steps()) {
        const qreal f = percent / 100.0;
        if (f <= factor() + sameFactor)
            continue;
        if (fits(f)) {
            changeTo(f);
            return;
        }
        stepAbove = true;
    }
    if (stepAbove) {
        m_notice->showFor(
            QString::fromUtf16(noRoomText),
            designFont(QStringLiteral("Tahoma"), DesignScale{factor()}(noRoomPixels), false),
            noRoomMs);
    }
}

void Zoom::zoomOut()
{
    if (m_fullScreen)
        return;
    qreal target = -1;
    for (int percent : steps()) {
        const qreal f = percent / 100.0;
        if (f < factor() - sameFactor && fits(f))
            target = f;
    }
    if (target < 0 && m_startFactor < factor() - sameFactor)
        target = m_startFactor;
    if (target > 0)
        changeTo(target);
}

void Zoom::resetZoom()
{
    if (m_fullScreen)
        return;
#ifdef Q_OS_WASM
    // A page's window starts at the fit to the page, and comes back to it.
    const qreal target = largestFittingFactor(startLimit());
#else
    const qreal target = largestFittingFactor(1.0);
#endif
    if (std::abs(target - factor()) >= sameFactor)
        changeTo(target);
}

void Zoom::toggleFullScreen()
{
    if (m_fullScreen) {
        leaveFullScreen();
        return;
    }
    const QScreen *s = screen();
    if (!s)
        return;
    m_notice->hide();
    m_factorBeforeFullScreen = factor();
    m_centreBeforeFullScreen = m_form->geometry().marginsAdded(frame()).center();
    m_fullScreen = true;
    m_leaveAction->setEnabled(true);
    // The whole screen, panels and all: a full-screen window covers them.
    applyFullScreen();
    // Window managers put a full-screen window at the screen's corner; without one, it stays
    // where it was, so it goes there first. Moved after, it would no longer be full screen:
    // Qt takes a move of a full-screen window as leaving that state, and the window manager
    // would frame it again, title bar and all, pushing its bottom off the screen.
    m_form->move(s->geometry().topLeft());
    m_form->showFullScreen();
    emit fullScreenChanged(true);
}

void Zoom::leaveFullScreen()
{
    if (!m_fullScreen)
        return;
    m_fullScreen = false;
    m_leaveAction->setEnabled(false);
    m_form->showNormal();
    qreal back = m_factorBeforeFullScreen;
    if (!fits(back)) {
        // Room was kept for another window meanwhile.
        if (m_factorGivenUp <= 0)
            m_factorGivenUp = back;
        back = largestFittingStep(back);
    }
    setFactor(back);
    moveCentreTo(m_centreBeforeFullScreen);
    emit fullScreenChanged(false);
}

// The window whole on the screen's free area, its centre as near centre as that allows; where
// it cannot be whole, its top left corner (the title bar) stays on the screen.
void Zoom::moveCentreTo(QPoint centre)
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect free = s->availableGeometry();
    const QMargins around = frame();
    const QRect whole = placedWhole(free, m_form->size().grownBy(around), centre);
    // Placed by its client area: just out of full screen the window has no frame yet, and a
    // move would put the client area where the frame belongs, a title bar's height too high.
    m_form->setGeometry(whole.marginsRemoved(around));
}

void Zoom::centre()
{
    const QScreen *s = screen();
    if (!s)
        return;
    m_form->move(placedTopLeft(m_form->size() + frameExtra(), s->availableGeometry(), m_place));
}

void Zoom::fitScreen()
{
    if (m_fullScreen)
        return;
    const bool atStart = std::abs(factor() - m_startFactor) < sameFactor;
    m_startFactor = largestFittingFactor(startLimit());
    if (atStart)
        setFactor(m_startFactor);
    else if (!fits(factor()))
        setFactor(largestFittingFactor(factor()));
#ifdef Q_OS_WASM
    // A page's window is the page's whole free area at any zoom: it grows and shrinks with it.
    else
        setFactor(factor());
#endif
    centre();
}

void Zoom::setInstancePlace(int place)
{
    m_place = place;
    centre();
}

bool Zoom::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            break;
        // A notch is 120; touchpads send smaller turns, which add up.
        m_wheel += wheel->angleDelta().y();
        for (; m_wheel >= 120; m_wheel -= 120)
            zoomIn();
        for (; m_wheel <= -120; m_wheel += 120)
            zoomOut();
        return true;
    }
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        // The frame is known once the window manager has put it round the window, which on
        // X11 is after the window is shown; then the window is fitted and centred again, frame
        // and all.
        if (watched == m_form && !m_frameCounted && !m_fullScreen && frameExtra() != QSize(0, 0)) {
            m_frameCounted = true;
            const bool atStart = std::abs(factor() - m_startFactor) < sameFactor;
            m_startFactor = largestFittingFactor(startLimit());
            if (atStart)
                setFactor(m_startFactor);
            centre();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
