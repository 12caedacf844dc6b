#pragma once

class QWidget;

// Our labels and panels paint their own text, so Qt's accessibility layer cannot see it. These
// make what they show readable by a screen reader and announce every change.

// Registers the accessibility factory for Label and Panel; call once, before the window is built.
void installAccessibility();

// Keeps the children of widget out of what assistive technology reads, for children whose text
// is read as part of another widget's. Call before the widget is first shown.
void hideChildrenFromAccessibility(QWidget *widget);

// Tells assistive technology that the text shown by widget has changed. Costs nothing while no
// screen reader is listening.
void notifyShownTextChanged(QWidget *widget);

// Marks widget as the current one of its kind (the line being executed) or not; the current
// one reads as selected, and becoming current is announced as a new selection.
void setAccessibleCurrent(QWidget *widget, bool current);
