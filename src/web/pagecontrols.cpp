#include "web/pagecontrols.h"

#include "Unit1.h"
#include "runcontrol.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <iterator>

namespace {

// Each control of the page and the window's action for its key (runkeys.cpp, predictor.cpp).
struct PageControl {
    const char *name;   // as web/controls.js names it
    const char *action; // the action's object name
    bool toggle;        // shows whether it is on (aria-pressed)
};

constexpr PageControl pageControls[] = {
    {"table", "traceKey", true},       {"back", "backKey", false},
    {"toLine", "runToLineKey", false}, {"passEnd", "passEndKey", false},
    {"predict", "predictKey", true},
};

// The controls' states in pageControls' order: [{name, enabled, pressed}, ...].
// clang-format off
EM_JS(void, tellPageControls, (const char *json), {
    if (window.loopdemoControlsChanged)
        window.loopdemoControlsChanged(JSON.parse(UTF8ToString(json)));
});
// clang-format on

TForm1 *mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<TForm1 *>(w))
            return form;
    }
    return nullptr;
}

QAction *actionOf(const TForm1 *form, const PageControl &control)
{
    return form ? form->findChild<QAction *>(QString::fromLatin1(control.action),
                                             Qt::FindDirectChildrenOnly)
                : nullptr;
}

// The control's key would act: its action is enabled (the buttons' phase allows it), no box
// takes the keys (runkeys.cpp's actions do nothing then), and the run control has something to
// do: a step to go back, a press towards the chosen line or the pass's end.
bool acts(const TForm1 *form, const PageControl &control, const QAction *action)
{
    if (!form || !action || !action->isEnabled() || QApplication::activeModalWidget())
        return false;
    const QLatin1String name(control.name);
    if (name == QLatin1String("back"))
        return form->run().canStepBack();
    if (name == QLatin1String("toLine"))
        return runToLinePress(form->run().state(), form->chosenLine(), true) != RunPress::None;
    if (name == QLatin1String("passEnd"))
        return runToPassEndPress(form->run().state(), true) != RunPress::None;
    return true;
}

bool isOn(const TForm1 *form, const PageControl &control, const QAction *action)
{
    if (QLatin1String(control.name) == QLatin1String("table"))
        return form->traceWindow() && form->traceWindow()->isVisible();
    return action && action->isChecked();
}

// Follows what decides the controls' states: the actions' enabled and checked states, a box
// that opens or closes, the trace table that shows or goes. Tells the page once after a
// change, at the end of the events that made it.
class ControlsWatcher : public QObject
{
public:
    using QObject::QObject;

    // A press of the control at index in pageControls.
    void press(int index)
    {
        if (index < 0 || index >= int(std::size(pageControls)))
            return;
        const PageControl &control = pageControls[index];
        QPointer<TForm1> form = mainWindow();
        QPointer<QAction> action = actionOf(form, control);
        if (!acts(form, control, action))
            return;
        // From Qt's event loop, as the key's shortcut would run: a run to a line may wait in
        // the input box, and the page's click handler then returns at once rather than being
        // unwound by Asyncify in the middle.
        QTimer::singleShot(0, this, [form, &control, action] {
            if (acts(form, control, action))
                action->trigger();
        });
    }

    void tellLater()
    {
        if (m_telling)
            return;
        m_telling = true;
        QTimer::singleShot(0, this, [this] {
            m_telling = false;
            tell();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ActionAdded:
            if (auto *form = qobject_cast<TForm1 *>(watched))
                follow(form, static_cast<QActionEvent *>(event)->action());
            break;
        // A window that comes or goes (the box), and the trace table, which in the page is a
        // part of the main window rather than a window of its own.
        case QEvent::Show:
        case QEvent::Hide:
            if (watched->isWidgetType() && (static_cast<QWidget *>(watched)->isWindow() ||
                                            qobject_cast<TraceWindow *>(watched)))
                tellLater();
            break;
        // A line chosen or let go in the listing (a click, a tap, the arrows, Delete) tells
        // no signal.
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::KeyRelease:
            tellLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow(TForm1 *form, QAction *action)
    {
        for (const PageControl &control : pageControls) {
            if (action->objectName() != QLatin1String(control.action))
                continue;
            connect(action, &QAction::changed, this, &ControlsWatcher::tellLater);
            tellLater();
            if (!m_steps) {
                // Each step, by hand, by a run to a line or in Auto, and each step back.
                m_steps = form->traceModel();
                for (auto signal :
                     {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
                    connect(m_steps, signal, this, &ControlsWatcher::tellLater);
                connect(m_steps, &QAbstractItemModel::modelReset, this,
                        &ControlsWatcher::tellLater);
            }
            applyLesson(form, control, action);
        }
    }

    // The lesson's link (page.js: loopdemoLesson.table, .predict) opens the table and turns the
    // mode on as the keys would, once their actions are there.
    void applyLesson(TForm1 *form, const PageControl &control, QAction *action)
    {
        const emscripten::val lesson = emscripten::val::global("loopdemoLesson");
        if (lesson.isUndefined() || lesson.isNull())
            return;
        const emscripten::val wanted = lesson[control.name];
        if (!wanted.isTrue() || !control.toggle)
            return;
        QTimer::singleShot(0, action, [form = QPointer<TForm1>(form), &control, action] {
            if (acts(form, control, action) && !isOn(form, control, action))
                action->trigger();
        });
    }

    void tell()
    {
        const TForm1 *form = mainWindow();
        QJsonArray states;
        for (const PageControl &control : pageControls) {
            const QAction *action = actionOf(form, control);
            QJsonObject state{{"name", QLatin1String(control.name)},
                              {"enabled", acts(form, control, action)}};
            if (control.toggle)
                state.insert("pressed", form && isOn(form, control, action));
            states.append(state);
        }
        const QByteArray json = QJsonDocument(states).toJson(QJsonDocument::Compact);
        if (json == m_told)
            return;
        m_told = json;
        tellPageControls(json.constData());
    }

    QPointer<const QAbstractItemModel> m_steps;
    bool m_telling = false;
    QByteArray m_told;
};

QPointer<ControlsWatcher> watcher;

} // namespace

void followPageControls()
{
    watcher = new ControlsWatcher(qApp);
    qApp->installEventFilter(watcher);
}

// A press of the page's control at index in the list the page was told (web/controls.js): its
// action, if its key would act.
extern "C" EMSCRIPTEN_KEEPALIVE void loopdemo_press_control(int index)
{
    if (watcher)
        watcher->press(index);
}
