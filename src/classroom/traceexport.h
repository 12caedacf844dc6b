#pragma once

#include "tracestep.h"

class TraceModel;

#include <QByteArray>
#include <QList>
#include <QString>

// The trace table taken out of the program: for a spreadsheet and a word processor (the printed
// handout and worksheet: handout.h). Each takes the table as it stands and writes its texts
// exactly as the table shows them; none touches a file.

// Tab-separated text, the column titles first, one line per row ending in a line feed. A tab or
// line break inside a cell (a pasted entry) becomes a blank, so a row stays one row.
QString traceAsTsv(const TraceModel &table);
// An HTML table with the same cells, the written and read cells and the bad entry's row in the
// window's colours, sized for a portrait A4 page (width 100 %, the columns in per cent), its
// header in <thead> for a word processor to repeat on every page.
QString traceAsHtml(const TraceModel &table);
// CSV for a spreadsheet in a Russian locale: UTF-8 with a byte order mark (which tells the
// spreadsheet the encoding), ';' between fields, CRLF line ends, fields quoted where they hold
// a ';', a quote, a tab or a line break.
QByteArray traceAsCsv(const TraceModel &table);
