#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QSet>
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
        return new QAccessibleWidget(w, QAccessible::Window);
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
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (!text.isEmpty() && QAccessible::isActive()) {
        QAccessibleAnnouncementEvent event(source, text);
        QAccessible::updateAccessibility(&event);
    }
#endif
    source->setAccessibleDescription(text);
}

void markAsNotice(QWidget *widget)
{
    notices().insert(widget);
}

void announceNotice(QWidget *notice, const QString &text)
{
    announce(notice, text);
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
}
