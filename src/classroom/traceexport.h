#pragma once

#include "tracestep.h"

class TraceModel;

#include <QByteArray>
#include <QList>
#include <QString>

// The trace table taken out of the program: for a spreadsheet, a word processor and a printed
// handout. Each takes the table as it stands and writes its own texts and colours; none touches
// a file.

// Tab-separated text, the column titles first, one line per row ending in a line feed. A tab or
// line break inside a cell (a pasted entry) becomes a blank, so a row stays one row.
QString traceAsTsv(const TraceModel &table);
// An HTML table with the same cells, the written and read cells in the window's colours.
QString traceAsHtml(const TraceModel &table);
// CSV for a spreadsheet in a Russian locale: UTF-8 with a byte order mark (which tells the
// spreadsheet the encoding), ';' between fields, CRLF line ends, fields quoted where they hold
// a ';', a quote or a line break.
QByteArray traceAsCsv(const TraceModel &table);
// The handout as a document: the task, the program's listing with line numbers, N, the whole
// table with its sentences and the result line.
QString handoutHtml(const TraceModel &table);
// The handout as a PDF on A4 in landscape, where the table's nine columns have room; from Qt's
// own PDF writer.
QByteArray handoutPdf(const TraceModel &table);
