// Where the trace table's window goes: beside the main window, the two whole on the screen's
// free area (sharedscreen.h), laid out again at every zoom; in full screen a part of the main
// window. Neither takes the keyboard from the run.

#include "tracewindow.h"

#include "framemargins.h"
#include "sharedscreen.h"
#include "tracemodel.h"
#include "tracetable.h"

#include <QApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QWindow>

#include <algorithm>

void TraceWindow::openBesideForm()
{
    if (!isVisible() && !m_inMain)
        resize(openingSize());
    layOutBesideForm();
    show();
    raise();
}

void TraceWindow::layOutBesideForm()
{
    QScreen *screen = m_main.screen();
#ifdef Q_OS_WASM
    if (screen && !m_inMain)
        placeInPage(screen->availableGeometry());
#else
    if (screen && !m_inMain && !m_main.isFullScreen())
        placeBesideForm(screen->availableGeometry());
#endif
}

#ifdef Q_OS_WASM
// In a browser the page is the screen, and the page fits the main window to all of it: there
// is no room beside it and nothing to move aside (a move would fight the page's fit). The
// table's window stands over the main window's right part (its cells and screen, which the
// table shows too), its frame, title bar and all,
// wholly inside the page, so that none of its buttons is cut off and each is where the window
// says it is. Its frame is known once it shows (then event() lays it out again); till then
// main's stands for it. No winId() to learn it sooner: the browser draws no frame before, and a
// window made before it shows was left in the page, blank over the main window, once the table
// closed.
void TraceWindow::placeInPage(const QRect &page)
{
    const QMargins own = frameMargins(*this);
    const QMargins frame = own.isNull() ? frameMargins(m_main) : own;
    m_frameLaidOut = own;
    // At most the page's right half: the design's left half, the listing and the run buttons,
    // stays in view and within a click.
    const int most = std::min(page.width(), std::max(narrowestTable, page.width() / 2));
    const int width = std::min(openingSize().width() + frame.left() + frame.right(), most);
    const QRect place(QPoint(page.right() + 1 - width, page.top()), QSize(width, page.height()));
    setGeometry(place.marginsRemoved(frame));
    // Main's presses, which raise main, are seen here (raiseOverMainLater()).
    if (QWindow *mainWindow = m_main.windowHandle())
        mainWindow->installEventFilter(this);
}
#else
void TraceWindow::placeBesideForm(const QRect &free)
{
    // Just out of full screen main has no frame until the window manager puts it back: the
    // frame it had stands for it.
    if (!frameMargins(m_main).isNull())
        m_mainFrame = frameMargins(m_main);
    const QMargins mainFrame = m_mainFrame;
    // The frame is the window system's: where it tells it before the window shows (Windows),
    // it is this window's own; else the main window's stands for it.
    winId();
    const QMargins own = frameMargins(*this);
    const QMargins frame = own.isNull() ? m_mainFrame : own;
    m_frameLaidOut = frame;
    const QRect formFrame = m_main.geometry().marginsAdded(mainFrame);
    const int want = openingSize().width() + frame.left() + frame.right();
    const SharedScreen placed = shareScreen(free, formFrame, want);
    if (placed.main != formFrame) {
        if (!m_formMoved) {
            m_formMoved = true;
            m_formCentreBefore = formFrame.center();
        }
        // Placed by its client area, as the zoom places it.
        m_main.setGeometry(placed.main.marginsRemoved(mainFrame));
    }
    // Placed by its frame, as a window is moved on X11 (its frame's corner), its client area
    // sized.
    resize(placed.table.size().shrunkBy(frame));
    move(placed.table.topLeft());
}
#endif

// Main back where it stood before the table took its room.
void TraceWindow::putFormBack()
{
    if (!m_formMoved)
        return;
    m_formMoved = false;
    QScreen *screen = m_main.screen();
    if (!screen || m_main.isFullScreen())
        return;
    const QMargins mainFrame = frameMargins(m_main).isNull() ? m_mainFrame : frameMargins(m_main);
    const QRect whole =
        placedWhole(screen->availableGeometry(), m_main.geometry().marginsAdded(mainFrame).size(),
                    m_formCentreBefore);
    m_main.setGeometry(whole.marginsRemoved(mainFrame));
}

// The window manager frames the window once it shows, a tool window's frame maybe unlike
// main's, which the first layout reckoned with: then the two are laid out again. The frame
// changes no place of the window's own (its client area stays), so it is looked at when the
// window moves or paints, which it does once framed.
bool TraceWindow::event(QEvent *event)
{
    if ((event->type() == QEvent::Move || event->type() == QEvent::Paint) && isVisible() &&
        !m_inMain && isWindow()) {
        const QMargins own = frameMargins(*this);
        if (!own.isNull() && own != m_frameLaidOut)
            relayLater();
    }
    return QWidget::event(event);
}

void TraceWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_moving || event->spontaneous())
        return;
    if (!m_inMain)
        putFormBack();
    emit hidden();
}

void TraceWindow::showInMain(const QRect &part)
{
    const bool hadKeyboard = isActiveWindow() && !m_inMain;
    if (!m_inMain) {
        m_moving = true;
        // A part drawn by main, not a native window of its own inside it (winId() above made
        // it native).
        setAttribute(Qt::WA_NativeWindow, false);
        setWindowFlags(Qt::Widget);
        m_moving = false;
        m_inMain = true;
    }
    setGeometry(part);
    show();
    raise();
    fitPart();
    // The keyboard that was in the table's window stays in the table, now main's; a window
    // system that gave it to no window when the table's went gives it back to main.
    if (hadKeyboard || !QApplication::activeWindow())
        m_main.activateWindow();
    if (hadKeyboard)
        m_table->setFocus(Qt::OtherFocusReason);
}

void TraceWindow::leaveMain()
{
    if (!m_inMain)
        return;
    const bool shown = isVisible();
    m_moving = true;
    setWindowFlags(Qt::Tool);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_moving = false;
    m_inMain = false;
    applyFactor(m_mainFactor());
    resize(openingSize());
    if (shown)
        openBesideForm();
}

// Full screen: the table's rows as large as its part allows, at most at the design's factor
// (tracefit.cpp).
void TraceWindow::fitPart()
{
    applyFactor(m_mainFactor() > 0 ? m_mainFactor() : 1.0);
}

// After a zoom of main, once it has its new size and place, the two are laid out again.
void TraceWindow::relayLater()
{
    if (m_relayDue)
        return;
    m_relayDue = true;
    QTimer::singleShot(0, this, [this] {
        m_relayDue = false;
        if (isVisible() && !m_inMain)
            layOutBesideForm();
    });
}
