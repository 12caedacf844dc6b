#include "web/pagewindow.h"

#include "Unit1.h"
#include "bitbtn.h"
#include "zoom.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

// emscripten 3.1.6 (Debian 12) defines EM_JS with a macro that only emscripten.h brings.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

namespace {

EM_JS(void, toggleBrowserFullScreen, (), {
    if (window.loopdemoToggleFullScreen)
        window.loopdemoToggleFullScreen();
});

// Gives the browser's focus to the canvas of Qt's window id (its winId()), whose element takes
// the keys, without scrolling the page; only while the page has the focus and it rests on the
// page's body or in the window, never taken from a page that embeds this one or from the page's
// own controls.
// JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, focusQtWindow, (int id), {
    const area = document.getElementById("window");
    const now = document.activeElement;
    if (!document.hasFocus() || (now && now !== document.body && !(area && area.contains(now))))
        return;
    for (const host of area ? area.querySelectorAll("*") : []) {
        const frame = host.shadowRoot && host.shadowRoot.getElementById("qt-window-" + id);
        const canvas = frame && frame.querySelector("canvas");
        if (canvas) {
            canvas.focus({preventScroll: true});
            return;
        }
    }
});
// clang-format on

// Gives the browser's focus to the window that is active, or to the main window where none
// is; gone: a window that is going, which cannot take it. Nothing while a menu or a box is
// open: it has the focus.
void focusActiveWindow(const QWidget *gone)
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    QWidget *active = QApplication::activeWindow();
    if (!active || active == gone || !active->isVisible()) {
        active = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<TForm1 *>(w) && w->isVisible())
                active = w;
        }
    }
    if (active && active->windowHandle() && active->windowHandle()->handle())
        focusQtWindow(int(active->winId()));
}

// The lesson's set-up the page read from its address (page.js): N proposed in the input box,
// the zoom in per cent (0: the fit).
struct Lesson {
    QString n;
    int zoomPercent = 0;
};

Lesson lessonFromPage()
{
    Lesson lesson;
    const emscripten::val given = emscripten::val::global("loopdemoLesson");
    if (given.isUndefined() || given.isNull())
        return lesson;
    if (given["n"].isString())
        lesson.n = QString::fromStdString(given["n"].as<std::string>());
    if (given["zoom"].isNumber())
        lesson.zoomPercent = given["zoom"].as<int>();
    return lesson;
}

// Steps the zoom as the keys do, towards percent.
void zoomTo(Zoom *zoom, int percent)
{
    const qreal target = percent / 100.0;
    for (int guard = 0; guard < 10 && zoom->factor() > target + 1e-6; ++guard) {
        const qreal before = zoom->factor();
        zoom->zoomOut();
        if (zoom->factor() == before)
            break;
    }
    for (int guard = 0; guard < 10 && zoom->factor() < target - 1e-6; ++guard) {
        const qreal before = zoom->factor();
        zoom->zoomIn();
        if (zoom->factor() == before)
            break;
    }
}

// A box that opens takes the keys, its text field first, as on the desktop: the page would
// leave them with the default button, and a typed entry would go nowhere.
void takeKeys(QWidget *box)
{
    // Qt 6.8 frames a box in the page only once it shows, after the box has centred itself
    // by an estimate: the frame, title bar and all, goes to the middle of the page again.
    if (const QScreen *screen = box->screen()) {
        QRect frame = box->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        if (frame.topLeft() != box->frameGeometry().topLeft())
            box->move(frame.topLeft());
    }
    box->activateWindow();
    if (auto *edit = box->findChild<QLineEdit *>(); edit && edit->isVisible())
        edit->setFocus(Qt::ActiveWindowFocusReason);
}

// Qt's screen-reader mirror in the page shows a text box as a field whose text it never
// fills in, but it keeps the box's accessible description as the field's: the simulated
// screen's text goes there, line by line, as it changes.
void mirrorScreenText(QPlainTextEdit *screen)
{
    QObject::connect(screen->document(), &QTextDocument::contentsChanged, screen,
                     [screen] { screen->setAccessibleDescription(screen->toPlainText()); });
}

// Watches the application's windows: the main window's first show ties it to the page, and
// each modal box's end gives the main window the keys again. The browser keeps its focus on
// the page through all of this, so nothing else would.
class PageWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        if (event->type() == QEvent::Show) {
            if (auto *form = qobject_cast<TForm1 *>(widget); form && form != m_form)
                follow(form);
            else if (widget->isModal())
                QTimer::singleShot(0, widget, [this, widget] {
                    proposeN(widget);
                    takeKeys(widget);
                });
        } else if (event->type() == QEvent::Hide && widget->isModal() && widget != m_form) {
            QTimer::singleShot(0, this, &PageWatcher::giveKeysBack);
        } else if (event->type() == QEvent::Hide && widget != m_form) {
            // A menu, a tooltip or the trace table that goes leaves the browser's focus on the
            // page's body, where no key reaches Qt: the window that is active takes it at once,
            // before a key that follows, and again once Qt has chosen the window to activate.
            focusActiveWindow(widget);
            QTimer::singleShot(0, this, [] { focusActiveWindow(nullptr); });
        }
        return false;
    }

private:
    void follow(TForm1 *form)
    {
        m_form = form;
        m_zoom = form->findChild<Zoom *>();
        connectScreen(form->windowHandle() ? form->windowHandle()->screen() : form->screen());
        if (QWindow *w = form->windowHandle())
            connect(w, &QWindow::screenChanged, this, &PageWatcher::connectScreen);
        // F11 is the page's full screen: the page then grows to the whole screen and the window
        // fits it, as it fits any change of the page.
        if (auto *fullScreen = form->findChild<QAction *>(QStringLiteral("fullScreen"))) {
            disconnect(fullScreen, &QAction::triggered, nullptr, nullptr);
            connect(fullScreen, &QAction::triggered, this, [] { toggleBrowserFullScreen(); });
        }
        fit();
        mirrorScreenText(form->mOut);
        m_lesson = lessonFromPage();
        // A page's window is not active until a click, so nothing in it would have the keys,
        // and then the tab strip would: the window takes them at once, and Start has them,
        // ready for Space or Enter.
        QTimer::singleShot(0, this, [this] {
            giveKeysBack();
            if (m_form && m_form->bbStart->isEnabled())
                m_form->bbStart->setFocus(Qt::ActiveWindowFocusReason);
            applyLesson();
        });
    }

    void connectScreen(QScreen *screen)
    {
        disconnect(m_screenConnections[0]);
        disconnect(m_screenConnections[1]);
        if (!screen)
            return;
        m_screenConnections[0] =
            connect(screen, &QScreen::availableGeometryChanged, this, &PageWatcher::fit);
        m_screenConnections[1] =
            connect(screen, &QScreen::physicalDotsPerInchChanged, this, &PageWatcher::fit);
        fit();
    }

    void fit()
    {
        if (m_zoom)
            m_zoom->fitScreen();
    }

    // The lesson's N, proposed in the input box, selected so that typing replaces it.
    void proposeN(QWidget *box)
    {
        auto *input = qobject_cast<QInputDialog *>(box);
        auto *edit = box->findChild<QLineEdit *>();
        if (!input || !edit || m_lesson.n.isEmpty() || !input->textValue().isEmpty())
            return;
        input->setTextValue(m_lesson.n);
        edit->selectAll();
    }

    void applyLesson()
    {
        if (m_lesson.zoomPercent > 0 && m_zoom)
            zoomTo(m_zoom, m_lesson.zoomPercent);
    }

    void giveKeysBack()
    {
        if (!m_form || QApplication::activeModalWidget() || !m_form->isVisible())
            return;
        m_form->activateWindow();
        m_form->raise();
    }

    Lesson m_lesson;
    QPointer<TForm1> m_form;
    QPointer<Zoom> m_zoom;
    QMetaObject::Connection m_screenConnections[2];
};

} // namespace

void followPage()
{
    qApp->installEventFilter(new PageWatcher(qApp));
}

// The page calls it when the user comes to an embedded page by Tab: the window that is active
// takes the keys.
extern "C" EMSCRIPTEN_KEEPALIVE void loopdemo_take_keys()
{
    focusActiveWindow(nullptr);
}
