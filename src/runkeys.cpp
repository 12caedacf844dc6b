// The run's keys, for a presenter's clicker and for the habits of the Pascal IDEs: one table of
// actions, window-wide, each doing what a click on its button does and only while that button
// is enabled. The buttons' tooltips name the keys.

#include "runkeys.h"

#include "Unit1.h"

#include "platform/bitbtn.h"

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
    bool (*applies)(const TForm1 &form);
    void (*act)(TForm1 &form);
};

const std::array<RunKey, 5> &runKeys()
{
    static const std::array<RunKey, 5> table = {{
        // One key plays a whole lesson: Next while stepping, Start when stopped.
        {"stepKey",
         {Qt::Key_F8, Qt::Key_F7, Qt::Key_PageDown},
         true,
         [](const TForm1 &f) { return f.bbNext->isEnabled() || f.bbStart->isEnabled(); },
         [](TForm1 &f) {
             (f.bbNext->isEnabled() ? f.bbNext : f.bbStart)->click();
         }},
        {"autoKey",
         {Qt::Key_F9},
         false,
         [](const TForm1 &f) { return f.bbAuto->isEnabled(); },
         [](TForm1 &f) {
             f.bbAuto->click();
         }},
        {"pauseKey",
         {Qt::Key_Pause},
         false,
         [](const TForm1 &f) { return f.bbPauseAuto->isEnabled(); },
         [](TForm1 &f) {
             f.bbPauseAuto->click();
         }},
        {"stopKey",
         {QKeySequence(Qt::CTRL | Qt::Key_F2)},
         false,
         [](const TForm1 &f) { return f.bbStop->isEnabled(); },
         [](TForm1 &f) {
             f.bbStop->click();
         }},
        {"backKey",
         {Qt::Key_PageUp, QKeySequence(Qt::SHIFT | Qt::Key_F8)},
         true,
         [](const TForm1 &f) { return f.bbNext->isEnabled(); },
         [](TForm1 &f) {
             f.stepBack();
         }},
    }};
    return table;
}

enum RunKeyIndex { StepKey, AutoKey, PauseKey, StopKey, BackKey };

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
void describeButtons(TForm1 &f)
{
    const auto told = [](const char *what, RunKeyIndex keys) {
        return QString::fromUtf8(what) + QStringLiteral(" — ") + keyNames(keys);
    };
    const std::pair<BitBtn *, QString> help[] = {
        {f.bbStart, told("Запуск программы", StepKey)},
        {f.bbNext,
         told("Следующий шаг", StepKey) + QStringLiteral("; ") + told("шаг назад", BackKey)},
        {f.bbStop, told("Остановить программу", StopKey)},
        {f.bbAuto, told("Автоматическое выполнение", AutoKey)},
        {f.bbPauseAuto, told("Пауза или продолжение", PauseKey)},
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
    explicit RunKeys(TForm1 &form)
        : QObject(&form)
        , m_form(form)
    {
        for (const RunKey &row : runKeys()) {
            auto *action = new QAction(&form);
            action->setObjectName(QString::fromLatin1(row.name));
            action->setShortcuts(row.keys);
            action->setShortcutContext(Qt::WindowShortcut);
            action->setAutoRepeat(row.autoRepeat);
            const auto act = row.act;
            connect(action, &QAction::triggered, &form, [&form, act] {
                // The input box takes its own keys; none of these reach the window behind it.
                if (!QApplication::activeModalWidget())
                    act(form);
            });
            form.addAction(action);
            m_actions << action;
        }
        for (BitBtn *button :
             {form.bbStart, form.bbNext, form.bbStop, form.bbAuto, form.bbPauseAuto})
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
            m_actions[qsizetype(i)]->setEnabled(runKeys()[i].applies(m_form));
    }

    TForm1 &m_form;
    QList<QAction *> m_actions;
};

} // namespace

void TForm1::setUpClassroom()
{
    new RunKeys(*this);
    describeButtons(*this);
}

FocusKeeper::FocusKeeper(TForm1 &form)
    : m_form(form)
    , m_focused(form.focusWidget())
{}

FocusKeeper::~FocusKeeper()
{
    auto *lost = qobject_cast<BitBtn *>(m_focused.data());
    if (!lost || lost->isEnabled())
        return;
    for (BitBtn *carrier : {m_form.bbNext, m_form.bbPauseAuto, m_form.bbStart}) {
        if (carrier->isEnabled()) {
            carrier->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}
