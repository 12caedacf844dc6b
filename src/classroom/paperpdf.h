#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// A printed sheet of the lesson: a front block on page 1 (a heading, the listing in a column on
// the left, notes beside it) and a table under it that runs on over the next pages, painted on
// A4 in landscape by Qt's own PDF writer. Every row is measured once; a row never splits, the
// header row is repeated on every page, and nothing is painted past the 15 mm margin.

struct PaperColumn {
    QString title;
    // Its width: the widest of its texts and its title, at most fitShare of the table's width;
    // or, where fitShare is 0, a part of what the fitted columns leave, by weight.
    qreal fitShare = 0;
    qreal weight = 0;
    bool monospace = false;  // the listing's face
    bool alignRight = false; // numbers
    // A weighted column that gives what its texts do not need to the capped columns.
    bool yields = false;
};

struct PaperCell {
    QString text;
    QColor background; // invalid: none
};

struct PaperNote {
    QString text;
    QColor swatch; // valid: a legend's sample before the text
    bool bold = false;
};

struct PaperSheet {
    QString title;   // the PDF's title and the footer's
    QString heading; // over page 1
    QStringList listing;
    QList<PaperNote> notes; // beside the listing
    QList<PaperColumn> columns;
    QList<QList<PaperCell>> rows;
    qreal minRowMillimetres = 0; // a row to write in by hand is at least this tall
    QList<PaperNote> closing;    // under the table's last row
    // The closing repeats a note of page 1: it is left out where it would need a page of its own.
    bool closingRepeatsNote = false;
};

// The geometry every sheet keeps, in millimetres on A4 in landscape.
namespace paper {
constexpr qreal marginMm = 15;
constexpr qreal widthMm = 297;
constexpr qreal heightMm = 210;
} // namespace paper

QByteArray paperPdf(const PaperSheet &sheet);
