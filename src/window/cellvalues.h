#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// What the memory cells show, named once for the window's construction and its step machine.

// The cells' background when the statement leaves their variable alone: the system's tooltip
// colour, as in the design.
inline QColor idleCellColor(const QPalette &palette)
{
    return palette.color(QPalette::ToolTipBase);
}
