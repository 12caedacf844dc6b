#pragma once

#include <QByteArray>

class TraceModel;

// The lesson on paper, as PDF on A4 in landscape (paperpdf.h paints them).

// The handout, and the worksheet's answer key: the task, the listing with line numbers, N as
// typed, the cells' colours explained, the whole table with its sentences, the result line.
QByteArray handoutPdf(const TraceModel &table);
// «Бланк трассировочной таблицы»: the same task, listing and N, the table with its step, line
// and statement filled in and the condition, n, a, s and output cells left empty, tall enough
// to fill in by hand.
QByteArray worksheetPdf(const TraceModel &table);
