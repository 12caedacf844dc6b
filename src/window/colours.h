#pragma once

#include <QColor>
#include <QPalette>

// The colours of the run, named once for the window's construction and its drawing.

// What the executed statement writes: a written cell's background and the listing's bar on the
// executed line, the same yellow.
inline const QColor writtenYellow(255, 255, 0);
// A cell whose variable the statement reads.
inline const QColor readColor(255, 194, 128);

// The cells' background when the statement leaves their variable alone: the system's tooltip
// colour, as in the design.
inline QColor idleCellColor(const QPalette &palette)
{
    return palette.color(QPalette::ToolTipBase);
}
