#include "accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char currentProperty[] = "loopdemoCurrent";
const char childrenHiddenProperty[] = "loopdemoChildrenHidden";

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
        s.selected = widget()->property(currentProperty).toBool();
        return s;
    }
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

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    // A window built on a plain QWidget is the application's frame; Qt would call it a client
    // area, which readers announce as a filler.
    if (w->isWindow() && className == QLatin1String(w->metaObject()->className()) &&
        w->metaObject()->superClass() == &QWidget::staticMetaObject)
        return new QAccessibleWidget(w, QAccessible::Window);
    if (w->property(childrenHiddenProperty).toBool())
        return new ChildlessAccessible(w);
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
    widget->setProperty(childrenHiddenProperty, true);
}

void notifyShownTextChanged(QWidget *widget)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void setAccessibleCurrent(QWidget *widget, bool current)
{
    if (widget->property(currentProperty).toBool() == current)
        return;
    widget->setProperty(currentProperty, current);
    if (!current || !QAccessible::isActive())
        return;
    QAccessibleEvent event(widget, QAccessible::Selection);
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
