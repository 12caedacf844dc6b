// Where the trace table's window goes: beside the main window, the two whole on the screen's
// free area (sharedscreen.h), laid out again at every zoom; in full screen, and in a web page,
// a part of the main window. Neither takes the keyboard from the run.

#include "tracewindow.h"

#include "framemargins.h"
#include "sharedscreen.h"
#include "tracemodel.h"
#include "tracetable.h"

#include <QApplication>
#include <QHeaderView>
#include <QHideEvent>
#include <QLayout>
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
#ifndef Q_OS_WASM
    // (A page has no room beside main: the table shares it as a part of main, showInPage.)
    QScreen *screen = m_main.screen();
    if (screen && !m_inMain && !m_main.isFullScreen())
        placeBesideForm(screen->availableGeometry());
#endif
}

#ifndef Q_OS_WASM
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
    fitInMain();
    // The keyboard that was in the table's window stays in the table, now main's; a window
    // system that gave it to no window when the table's went gives it back to main.
    if (hadKeyboard || !QApplication::activeWindow())
        m_main.activateWindow();
    if (hadKeyboard)
        m_table->setFocus(Qt::OtherFocusReason);
}

void TraceWindow::showInPage(std::function<QRect(QSize main)> part)
{
    if (!m_pagePart)
        connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this,
                &TraceWindow::shrinkPagePartLater, Qt::UniqueConnection);
    m_pagePart = std::move(part);
    showInMain(m_pagePart(m_main.size()));
}

void TraceWindow::leaveMain()
{
    m_pagePart = nullptr;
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

void TraceWindow::fitInMain()
{
    if (m_pagePart)
        fitPagePart();
    else
        fitPart();
}

// A page shared with main: the rows as large as the part allows, up to the largest zoom step,
// every column but the sentence across the part's width (the sentence stands under the table).
// The columns' widths follow the faces, so a measure at 100 % tells the factor; the faces'
// rounding may want a step less, which a second measure tells. The columns also widen with
// what the run puts into them: then the rows come down as far as they must (shrinkPagePart),
// never up again before the part changes, so that they do not swell and shrink at every step.
void TraceWindow::fitPagePart()
{
    applyFactor(1.0);
    const int room = pageRoom();
    if (room <= 0)
        return;
    constexpr qreal largest = 3.0;
    applyFactor(std::min(largest, qreal(room) / columnsWidth()));
    shrinkPagePart();
}

void TraceWindow::shrinkPagePart()
{
    const int room = pageRoom();
    for (int tries = 0; tries < 3 && room > 0 && columnsWidth() > room; ++tries)
        applyFactor(m_factor * room / columnsWidth());
}

// What every column but the sentence takes across, the row numbers and the frame with them.
int TraceWindow::columnsWidth() const
{
    const QHeaderView *columns = m_table->horizontalHeader();
    int width = m_table->verticalHeader()->width() + 2 * m_table->frameWidth();
    for (int c = TraceModel::Line; c < TraceModel::Sentence; ++c)
        width += columns->sectionSize(c);
    return std::max(1, width);
}

// The width the table has in its part of the page, its vertical scroll bar's left out.
int TraceWindow::pageRoom() const
{
    const QMargins around = layout() ? layout()->contentsMargins() : QMargins();
    return width() - around.left() - around.right() -
           m_table->verticalScrollBar()->sizeHint().width();
}

// A column that widened (a longer value, a new run) may have pushed one out of view.
void TraceWindow::shrinkPagePartLater()
{
    if (m_shrinkDue || !m_pagePart || !m_inMain)
        return;
    m_shrinkDue = true;
    QTimer::singleShot(0, this, [this] {
        m_shrinkDue = false;
        if (m_pagePart && m_inMain && isVisible())
            shrinkPagePart();
    });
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
