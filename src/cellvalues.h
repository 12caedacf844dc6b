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

// A cell's background while the statement reads its variable, and while it writes it (the same
// yellow as the listing's bar on the executed line).
inline const QColor readCellColor(255, 194, 128);
inline const QColor writtenCellColor(255, 255, 0);
// The trace table's row of an entry that was not a whole number.
inline const QColor badEntryColor(255, 214, 214);
