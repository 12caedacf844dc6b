#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

namespace {

// Widgets marked to be read in a way of their own; each leaves the set as it goes. A set
// rather than a property: the factory asks for every widget that shows, and a property is
// looked up by name.
class MarkedWidgets
{
public:
    bool contains(const QObject *widget) const { return m_widgets.contains(widget); }
    void insert(QWidget *widget)
    {
        if (contains(widget))
            return;
        m_widgets.insert(widget);
        QObject::connect(widget, &QObject::destroyed,
                         [this](QObject *gone) { m_widgets.remove(gone); });
    }

private:
    QSet<const QObject *> m_widgets;
};

// The widgets whose children are read as part of something else.
MarkedWidgets &childrenHidden()
{
    static MarkedWidgets widgets;
    return widgets;
}

// The widgets that read as a notification (markAsNotice).
MarkedWidgets &notices()
{
    static MarkedWidgets widgets;
    return widgets;
}

QString shownText(const QWidget *w)
{
    const auto *shows = dynamic_cast<const ShowsText *>(w);
    return shows ? shows->shownText() : QString();
}

// A widget that shows text of its own reads as static text. Its name is what it shows; a widget
// given an accessible name of its own (a memory cell, "n") is read as that name followed by
// what it shows, and its value is exactly what it shows.
class ShownTextAccessible : public QAccessibleWidget
{
public:
    explicit ShownTextAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::StaticText)
    {}

    QString text(QAccessible::Text t) const override
    {
        const QString shown = shownText(widget());
        switch (t) {
        case QAccessible::Name: {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? shown : own + QStringLiteral(": ") + shown;
        }
        case QAccessible::Value:
            return shown;
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        return s;
    }
};

QString readAs(const QString &own, const QString &shown)
{
    return own.isEmpty() ? shown : own + QStringLiteral(": ") + shown;
}

// One row of a widget that shows rows of text: static text with no object of its own.
class RowAccessible : public QAccessibleInterface
{
public:
    RowAccessible(QWidget *widget, int row)
        : m_widget(widget)
        , m_row(row)
    {}

    bool isValid() const override { return rows() && m_row < rows()->shownRowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_widget ? m_widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_widget.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const QString shown = rows()->shownRowText(m_row);
        switch (t) {
        case QAccessible::Name:
            return readAs(rows()->shownRowName(m_row), shown);
        case QAccessible::Value:
            return shown;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = rows()->shownRowRect(m_row);
        return QRect(m_widget->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.invisible = !m_widget->isVisible();
        s.selectable = true;
        s.selected = rows()->isCurrentRow(m_row);
        return s;
    }

private:
    const ShowsTextRows *rows() const
    {
        return dynamic_cast<const ShowsTextRows *>(m_widget.data());
    }

    QPointer<QWidget> m_widget;
    int m_row;
};

// A widget that shows rows of text: its rows are its children.
class RowsAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;
    ~RowsAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_rowIds))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return rows()->shownRowCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto it = m_rowIds.constFind(index);
        if (it == m_rowIds.constEnd()) {
            it = m_rowIds.insert(index, QAccessible::registerAccessibleInterface(
                                            new RowAccessible(widget(), index)));
        }
        return QAccessible::accessibleInterface(*it);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_rowIds.cbegin(); it != m_rowIds.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            if (rows()->shownRowRect(i).contains(at))
                return child(i);
        }
        return nullptr;
    }

private:
    const ShowsTextRows *rows() const { return dynamic_cast<const ShowsTextRows *>(widget()); }

    mutable QHash<int, QAccessible::Id> m_rowIds;
};

// A widget whose children a reader hears as part of something else: it stays in the tree, they
// do not.
class ChildlessAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
};

// A message that comes and goes, read as a notification whose name is its text.
class NoticeAccessible : public QAccessibleWidget
{
public:
    explicit NoticeAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Notification)
    {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->property("text").toString();
        return QAccessibleWidget::text(t);
    }
};

// What a window tells a screen reader, its teller: a status bar of no picture of its own (the
// window draws none) holding a notification, whose name is the last thing told. Orca presents
// a notification that shows up, and one in a status bar without calling it a notification;
// and its command that reads the status bar reads the last thing told again. Neither has an
// object of its own: they are the window's last children, and nothing on the screen changes.
class TellerPart : public QAccessibleInterface
{
public:
    TellerPart(QWidget *window, QAccessible::Role role)
        : m_window(window)
        , m_role(role)
    {}

    bool isValid() const override { return !m_window.isNull(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_window ? m_window->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override { return m_role == QAccessible::StatusBar ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == this->child(0) ? 0 : -1;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !m_window || !m_window->isVisible();
        return s;
    }

private:
    QPointer<QWidget> m_window;
    QAccessible::Role m_role;
};

// A window's teller: its two parts, what it last told, and the telling that is due. Telling
// waits for the event loop, so that what the same event does next (the focus moving to Start
// at the end of a run) is heard first and does not cut it short, and so that the steps of a
// run to a line are heard as their last.
struct Teller {
    QAccessible::Id bar = 0;
    QAccessible::Id notification = 0;
    QString told;
    bool due = false;
};

QHash<const QWidget *, Teller> &tellers()
{
    static QHash<const QWidget *, Teller> all;
    return all;
}

Teller &tellerOf(QWidget *window)
{
    auto it = tellers().find(window);
    if (it != tellers().end())
        return *it;
    Teller teller;
    teller.bar =
        QAccessible::registerAccessibleInterface(new TellerPart(window, QAccessible::StatusBar));
    teller.notification =
        QAccessible::registerAccessibleInterface(new TellerPart(window, QAccessible::Notification));
    QObject::connect(window, &QObject::destroyed, [](QObject *gone) {
        const Teller t = tellers().take(static_cast<QWidget *>(gone));
        QAccessible::deleteAccessibleInterface(t.notification);
        QAccessible::deleteAccessibleInterface(t.bar);
    });
    return *tellers().insert(window, teller);
}

const Teller *existingTeller(const QWidget *window)
{
    auto it = tellers().constFind(window);
    return it == tellers().constEnd() ? nullptr : &*it;
}

QAccessibleInterface *TellerPart::parent() const
{
    if (m_role == QAccessible::StatusBar)
        return QAccessible::queryAccessibleInterface(m_window.data());
    const Teller *teller = existingTeller(m_window);
    return teller ? QAccessible::accessibleInterface(teller->bar) : nullptr;
}

QAccessibleInterface *TellerPart::child(int index) const
{
    const Teller *teller = existingTeller(m_window);
    if (index != 0 || m_role != QAccessible::StatusBar || !teller)
        return nullptr;
    return QAccessible::accessibleInterface(teller->notification);
}

QString TellerPart::text(QAccessible::Text t) const
{
    const Teller *teller = existingTeller(m_window);
    if (t != QAccessible::Name || m_role != QAccessible::Notification || !teller)
        return {};
    return teller->told;
}

// Says what the window's teller holds now. Qt 6.8 and later announce it, which readers speak
// as it is; before, Qt has no announcement, and Orca cannot speak a change of a name or a
// description that Qt sends (the event carries the object, not the text), but it speaks a
// notification that shows up: the notification is said to show again.
void tellNow(QWidget *window)
{
    auto it = tellers().find(window);
    if (it == tellers().end() || !it->due)
        return;
    it->due = false;
    if (it->told.isEmpty() || !QAccessible::isActive() || !window->isVisible())
        return;
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(window, it->told);
#else
    QAccessibleEvent event(QAccessible::accessibleInterface(it->notification),
                           QAccessible::ObjectShow);
#endif
    QAccessible::updateAccessibility(&event);
}

// A top-level window: its children, then its teller's status bar once it has told something.
class WindowAccessible : public QAccessibleWidget
{
public:
    explicit WindowAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Window)
    {}

    int childCount() const override { return QAccessibleWidget::childCount() + (bar() ? 1 : 0); }
    QAccessibleInterface *child(int index) const override
    {
        const int own = QAccessibleWidget::childCount();
        return index == own && bar() ? bar() : QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child == bar())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessibleInterface *bar() const
    {
        const Teller *teller = existingTeller(widget());
        return teller ? QAccessible::accessibleInterface(teller->bar) : nullptr;
    }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    // Qt asks once for each class from the object's own up to QObject; everything decided here
    // is decided at the first, the object's own class.
    if (!w || className != QLatin1String(w->metaObject()->className()))
        return nullptr;
    // A window built on a plain QWidget is the application's frame; Qt would call it a client
    // area, which readers announce as a filler.
    if (w->isWindow() && w->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new WindowAccessible(w);
    if (childrenHidden().contains(w))
        return new ChildlessAccessible(w);
    if (notices().contains(w))
        return new NoticeAccessible(w);
    if (dynamic_cast<const ShowsTextRows *>(w))
        return new RowsAccessible(w);
    if (auto *shows = dynamic_cast<const ShowsText *>(w); shows && shows->readsAsText())
        return new ShownTextAccessible(w);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

void hideChildrenFromAccessibility(QWidget *widget)
{
    childrenHidden().insert(widget);
}

void notifyShownTextChanged(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void notifyCurrentRowChanged(QWidget *widget, int row)
{
    if (row < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::Selection);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void notifyRowTextChanged(QWidget *widget, int row)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
}

void announce(QWidget *source, const QString &text)
{
    QWidget *window = source->window();
    Teller &teller = tellerOf(window);
    teller.told = text;
    if (teller.due || !QAccessible::isActive())
        return;
    teller.due = true;
    QTimer::singleShot(0, window, [window] { tellNow(window); });
}

QString toldText(const QWidget *window)
{
    const Teller *teller = existingTeller(window);
    return teller ? teller->told : QString();
}

void markAsNotice(QWidget *widget)
{
    notices().insert(widget);
}

void announceNotice(QWidget *notice, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    announce(notice, text);
#else
    // Before 6.8 the notice showing up is what a reader hears: a teller would say it twice.
    Q_UNUSED(text);
#endif
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
