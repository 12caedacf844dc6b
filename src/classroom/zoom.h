#pragma once

#include <QFont>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

#include <functional>

class Notice;
class QAction;
class QScreen;
class QWidget;

// The window's zoom, for a class at the back of the room: the keys and Ctrl+wheel that change
// it, full screen, fitting the screen's free area and keeping the window's centre. Each start
// is at 100 %, or at the largest factor below it with which the whole window, frame included,
// fits the screen. Nothing is stored.
class Zoom : public QObject
{
    Q_OBJECT

public:
    // The steps that Ctrl+Plus and Ctrl+Minus go through, in per cent.
    static const QList<int> &steps();

    // Lays the window's design out at factor (1 is 100 %) in a window of windowSize, or, with
    // an invalid size, in a window of the design's size at that factor.
    using ApplyAtFactor = std::function<void(qreal factor, QSize windowSize)>;

    // Takes window, whose client area is design at 100 %, at its start factor and places it;
    // apply must lay out every component of the window.
    Zoom(QWidget *window, QSize design, ApplyAtFactor apply);
    ~Zoom() override;

    qreal factor() const { return m_factor; }

    // The next step up or down whose window fits the screen's free area. Where a step up is
    // there but does not fit, nothing changes but a notice over the window for two seconds,
    // which says so and names F11. Down from the smallest step goes to the start factor, where
    // that is smaller.
    void zoomIn();
    void zoomOut();
    // Back to 100 %, or to the largest factor that fits where 100 % does not.
    void resetZoom();
    // Full screen at the largest factor that fits the whole screen, the design in its middle;
    // again, or leaveFullScreen, back to the window at the zoom it had.
    void toggleFullScreen();
    void leaveFullScreen();

    // The screen's free area changed under the window (a web page resized, or its pixel ratio
    // changed): a window at its start factor takes the new one, a window zoomed beyond what
    // now fits comes down to the largest factor that fits, and the window is centred again.
    void fitScreen();

    // Opens the window at the place a second start of the program takes (otherinstances.h):
    // centred for place 0, further down and right for the others.
    void setInstancePlace(int place);

    // The largest factor, at most limit, with which the window, frame included, fits the
    // screen's free area (less the width kept for another window, below).
    qreal largestFittingFactor(qreal limit) const;

    // Keeps width of the screen's free area for a window beside this one (the trace table):
    // every zoom step then has to leave it free, and a window too wide for that now comes down
    // to the largest step that does (below 100 %, the largest factor). With 0 the whole free area
    // is the window's again, and a factor given up for the other window comes back where it fits.
    void keepWidthFree(int width);

    // In full screen, besideWidth gives the width at the screen's right that the design leaves
    // for another window (0: none), for a screen of the given size; the design then fills what
    // remains. Asked on entering full screen and by relayFullScreen.
    void setBesideInFullScreen(std::function<int(QSize screen)> besideWidth);
    // The width left beside the design now: 0 but in full screen.
    int besideWidth() const { return m_fullScreen ? m_besideNow : 0; }
    bool isFullScreen() const { return m_fullScreen; }
    // Lays the full-screen window out again, the width beside the design asked anew.
    void relayFullScreen();

    // A web page shared with another window's part (pageshare.h): designPart gives, for the
    // page's free area, the part the design fits and stays in; the fit, the zoom steps and
    // Ctrl+0 then count in that part, and the window stays the whole page. An empty function
    // gives the design the whole page again; either way the window is fitted anew, a factor at
    // the fit taking the new fit.
    void setDesignPart(std::function<QRect(QSize page)> designPart);
    // Where the design stands in a window of windowSize: in its middle, or in the middle of
    // what full screen leaves beside another window, or of its part of a shared page.
    QRect designArea(QSize windowSize) const;

signals:
    // After entering full screen (on) and after leaving it.
    void fullScreenChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void setFactor(qreal factor);
    bool fits(qreal factor) const;
    QScreen *screen() const;
    // The window manager's frame round the window: as it is, or as it was last while the
    // window has none (full screen, and just out of it until the window manager frames it).
    QMargins frame() const;
    QSize frameExtra() const;
    void changeTo(qreal factor);
    void centre();
    void moveCentreTo(QPoint centre);
    void applyBoxFont(qreal factor);
    QSize freeSize() const;
    qreal largestFittingStep(qreal limit) const;
    void applyFullScreen();
    void apply(qreal factor, QSize windowSize = QSize());

    QWidget *m_form;
    QSize m_design;
    ApplyAtFactor m_apply;
    qreal m_factor = 0; // none applied yet
    qreal m_startFactor = 1;
    bool m_fullScreen = false;
    qreal m_factorBeforeFullScreen = 1;
    QPoint m_centreBeforeFullScreen;
    bool m_frameCounted = false; // centred with the window manager's frame
    mutable QMargins m_lastFrame;
    int m_keptFree = 0;        // of the free area's width, for a window beside
    qreal m_factorGivenUp = 0; // the factor that had to go for it; 0 for none
    std::function<int(QSize)> m_beside;
    int m_besideNow = 0;
    std::function<QRect(QSize)> m_designPart;
    qreal m_factorBeforePart = 0; // the zoom chosen before the page was shared; 0: the fit
    int m_place = 0;              // of this instance among the running ones
    int m_wheel = 0;              // wheel turns not yet a whole step
    QAction *m_leaveAction = nullptr;
    Notice *m_notice = nullptr; // "does not fit"
    QFont m_boxFont;            // the application's font, which the input box uses, at 100 %
};
