// The run's keys, for a presenter's clicker and for the habits of the Pascal IDEs: one table of
// actions, window-wide, each doing what a click on its button does and only while that button
// is enabled. The buttons' tooltips name the keys.

#include "runkeys.h"

#include "bitbtn.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>

#include <array>

namespace {

struct RunKey {
    const char *name;
    QList<QKeySequence> keys;
    bool autoRepeat; // holding a stepping key steps on; a toggle or a stop must not repeat
    bool (*applies)(const RunButtons &b);
    void (*act)(const RunButtons &b, const RunCalls &calls);
};

const std::array<RunKey, 8> &runKeys()
{
    static const std::array<RunKey, 8> table = {{
        // One key plays a whole lesson: Next while stepping, Start when stopped.
        {"stepKey",
         {Qt::Key_F8, Qt::Key_F7, Qt::Key_PageDown},
         true,
         [](const RunButtons &b) { return b.next->isEnabled() || b.start->isEnabled(); },
         [](const RunButtons &b, const auto &) {
             (b.next->isEnabled() ? b.next : b.start)->click();
         }},
        {"autoKey",
         {Qt::Key_F9},
         false,
         [](const RunButtons &b) { return b.automatic->isEnabled(); },
         [](const RunButtons &b, const auto &) {
             b.automatic->click();
         }},
        {"pauseKey",
         {Qt::Key_Pause},
         false,
         [](const RunButtons &b) { return b.pause->isEnabled(); },
         [](const RunButtons &b, const auto &) {
             b.pause->click();
         }},
        {"stopKey",
         {QKeySequence(Qt::CTRL | Qt::Key_F2)},
         false,
         [](const RunButtons &b) { return b.stop->isEnabled(); },
         [](const RunButtons &b, const auto &) {
             b.stop->click();
         }},
        {"backKey",
         {Qt::Key_PageUp, QKeySequence(Qt::SHIFT | Qt::Key_F8)},
         true,
         [](const RunButtons &b) { return b.next->isEnabled(); },
         [](const RunButtons &, const RunCalls &calls) {
             calls.stepBack();
         }},
        // The browser keeps F12 and Ctrl+T (its tools, a new tab) and Ctrl+F4 (closing the tab)
        // for itself; the page gets Shift with the same F key instead.
        {"traceKey",
#ifdef Q_OS_WASM
         {QKeySequence(Qt::SHIFT | Qt::Key_F12)},
#else
         {Qt::Key_F12, QKeySequence(Qt::CTRL | Qt::Key_T)},
#endif
         false,
         [](const RunButtons &) { return true; },
         [](const RunButtons &, const RunCalls &calls) {
             calls.toggleTraceTable();
         }},
        // Runs go on from where Next would, or start where Start would.
        {"runToLineKey",
         {Qt::Key_F4},
         false,
         [](const RunButtons &b) { return b.next->isEnabled() || b.start->isEnabled(); },
         [](const RunButtons &, const RunCalls &calls) {
             calls.runToChosenLine();
         }},
        {"passEndKey",
#ifdef Q_OS_WASM
         {QKeySequence(Qt::SHIFT | Qt::Key_F4)},
#else
         {QKeySequence(Qt::CTRL | Qt::Key_F4)},
#endif
         false,
         [](const RunButtons &b) { return b.next->isEnabled() || b.start->isEnabled(); },
         [](const RunButtons &, const RunCalls &calls) {
             calls.runToPassEnd();
         }},
    }};
    return table;
}

enum RunKeyIndex {
    StepKey,
    AutoKey,
    PauseKey,
    StopKey,
    BackKey,
    TraceKey,
    RunToLineKey,
    PassEndKey
};

// The keys as printed on a keyboard: "F8, F7, Page Down".
QString keyNames(RunKeyIndex index)
{
    QStringList names;
    for (const QKeySequence &key : runKeys()[index].keys) {
        names << key.toString(QKeySequence::PortableText)
                     .replace(QLatin1String("PgDown"), QLatin1String("Page Down"))
                     .replace(QLatin1String("PgUp"), QLatin1String("Page Up"));
    }
    return names.join(QStringLiteral(", "));
}

// Each button's tooltip and accessible description: what it does and which keys do the same.
void describeButtons(const RunButtons &b)
{
    const auto told = [](const char *what, RunKeyIndex keys) {
        return QString::fromUtf8(what) + QStringLiteral(" — ") + keyNames(keys);
    };
    const std::pair<BitBtn *, QString> help[] = {
        {b.start, told("Запуск программы", StepKey) + QStringLiteral("; ") +
                      told("трассировочная таблица", TraceKey)},
        {b.next, told("Следующий шаг", StepKey) + QStringLiteral("; ") +
                     told("шаг назад", BackKey) + QStringLiteral("; ") +
                     told("до выбранной строки", RunToLineKey) + QStringLiteral("; ") +
                     told("до конца прохода цикла", PassEndKey)},
        {b.stop, told("Остановить программу", StopKey)},
        {b.automatic, told("Автоматическое выполнение", AutoKey)},
        {b.pause, told("Пауза или продолжение", PauseKey)},
    };
    for (const auto &[button, text] : help) {
        button->setToolTip(text);
        button->setAccessibleDescription(text);
    }
}

// Owns the window's run actions and keeps each one enabled exactly while its button is, so that
// a key that would do nothing reaches the focused widget as it did before (a memo's Page Down
// scrolls it while the run is in Auto).
class RunKeys : public QObject
{
public:
    RunKeys(QWidget &window, const RunButtons &buttons, RunCalls calls)
        : QObject(&window)
        , m_buttons(buttons)
        , m_calls(std::move(calls))
    {
        for (const RunKey &row : runKeys()) {
            auto *action = new QAction(&window);
            action->setObjectName(QString::fromLatin1(row.name));
            action->setShortcuts(row.keys);
            action->setShortcutContext(Qt::WindowShortcut);
            action->setAutoRepeat(row.autoRepeat);
            const auto act = row.act;
            connect(action, &QAction::triggered, this, [this, act] {
                // The input box takes its own keys; none of these reach the window behind it.
                if (!QApplication::activeModalWidget())
                    act(m_buttons, m_calls);
            });
            window.addAction(action);
            m_actions << action;
        }
        for (BitBtn *button :
             {buttons.start, buttons.next, buttons.stop, buttons.automatic, buttons.pause})
            button->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    void follow()
    {
        for (size_t i = 0; i < runKeys().size(); ++i)
            m_actions[qsizetype(i)]->setEnabled(runKeys()[i].applies(m_buttons));
    }

    const RunButtons m_buttons;
    const RunCalls m_calls;
    QList<QAction *> m_actions;
};

} // namespace

void addRunKeys(QWidget &window, const RunButtons &buttons, RunCalls calls)
{
    new RunKeys(window, buttons, std::move(calls));
    describeButtons(buttons);
}

FocusKeeper::FocusKeeper(const QWidget &window, const RunButtons &buttons)
    : m_buttons(buttons)
    , m_focused(window.focusWidget())
{}

FocusKeeper::~FocusKeeper()
{
    auto *lost = qobject_cast<BitBtn *>(m_focused.data());
    if (!lost || lost->isEnabled())
        return;
    for (BitBtn *carrier : {m_buttons.next, m_buttons.pause, m_buttons.start}) {
        if (carrier->isEnabled()) {
            carrier->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
