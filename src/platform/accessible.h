#pragma once

#include <QRect>
#include <QString>

class QWidget;

// Our labels and panels paint their own text, so Qt's accessibility layer cannot see it. These
// make what they show readable by a screen reader and announce every change.

// What a widget that paints its own text tells a screen reader: the one place where a widget
// says what it shows. The widgets only raise the update (notifyShownTextChanged); the factory
// installed by installAccessibility reads them through this.
class ShowsText
{
public:
    virtual ~ShowsText() = default;
    // The text as the widget shows it, whole even where the picture cuts it.
    virtual QString shownText() const = 0;
    // Whether the widget reads as static text at all; a panel without a caption is a mere frame.
    virtual bool readsAsText() const { return true; }
};

// What a widget that paints rows of text tells a screen reader: each row reads as static text
// of its own, named by the row's own name and what it shows ("10:   while n>0 do"), at the
// row's place, selected while it is the current row. Rows are counted from 0.
class ShowsTextRows
{
public:
    virtual ~ShowsTextRows() = default;
    virtual int shownRowCount() const = 0;
    // The row's own name, read before what it shows; may be empty.
    virtual QString shownRowName(int row) const = 0;
    // What the row shows, whole even where the picture cuts it.
    virtual QString shownRowText(int row) const = 0;
    // The row's place in the widget's coordinates.
    virtual QRect shownRowRect(int row) const = 0;
    virtual bool isCurrentRow(int row) const = 0;
};

// Registers the accessibility factory for widgets that show text; call once, before the window
// is built.
void installAccessibility();

// Keeps the children of widget out of what assistive technology reads, for children whose text
// is read as part of another widget's. Call before the widget is first shown.
void hideChildrenFromAccessibility(QWidget *widget);

// Tells assistive technology that the text shown by widget has changed. Costs nothing while no
// screen reader is listening.
void notifyShownTextChanged(QWidget *widget);

// Tells assistive technology that row of a widget that shows rows of text (ShowsTextRows) has
// become the current one, which is announced as a new selection; -1 (none) is not announced.
// Costs nothing while no screen reader is listening.
void notifyCurrentRowChanged(QWidget *widget, int row);

// Tells assistive technology that the text of row has changed.
void notifyRowTextChanged(QWidget *widget, int row);

// Tells assistive technology a sentence about what just happened, in source's window: a screen
// reader speaks it wherever the focus is in that window. It is told once the event that asked
// has been handled (after the focus has moved where that event moves it), and of sentences
// asked for within one event only the last is told. While no screen reader is listening it is
// only kept, for toldText.
void announce(QWidget *source, const QString &text);

// What window last asked to tell (announce), or an empty string.
QString toldText(const QWidget *window);

// Makes widget read as a notification, a message that comes and goes. Call before the widget
// is first shown.
void markAsNotice(QWidget *widget);

// Tells assistive technology what a notice (markAsNotice) says as it shows up: announced as
// announce() does, and raised as an alert, which readers present from a notification.
void announceNotice(QWidget *notice, const QString &text);
