// The trace table fitted to its part of the screen: every column before the sentence whole in
// view for the whole run, the text as large as the zoom where the part has room for it, smaller
// down to its 100 % size where it has not, and then the columns that the main window shows
// beside the table left out of view. The sentence column comes last, beyond them: the sentence
// line under the table shows the current step's.

#include "tracewindow.h"

#include "fonts.h"
#include "tracelegend.h"
#include "tracemodel.h"
#include "tracetable.h"

#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>

namespace {

// Left out of view in this order where even the smallest text leaves no room for them: the
// statement (the listing beside the table has it under the same number, and the sentence under
// the table says it), then what was printed (the main window's screen shows it).
constexpr int leftOut[] = {TraceModel::Statement, TraceModel::Printed};
constexpr int leftOutCount = int(std::size(leftOut));

int scaledPixels(int pixels, qreal factor)
{
    return qMax(1, qRound(pixels * factor));
}

} // namespace

// The texts of the run, this far and still to come, of each column before the sentence, each
// once: gathered once a run and from each new row, so that every fit of a zoom or a resize
// measures a few hundred texts, not the run's every cell again.
const std::array<QStringList, TraceModel::Sentence> &TraceWindow::runTexts() const
{
    RunTexts &known = m_runTexts;
    const QList<TraceStep> &steps = m_model.steps();
    if (known.run != m_runsFitted || known.steps > steps.size()) {
        known = RunTexts{};
        known.run = m_runsFitted;
        for (const TraceStep &row : m_model.rowsToCome())
            known.add(row);
    }
    for (; known.steps < steps.size(); ++known.steps)
        known.add(steps[known.steps]);
    return known.texts;
}

void TraceWindow::RunTexts::add(const TraceStep &row)
{
    for (int c = 0; c < TraceModel::Sentence; ++c) {
        QString text = TraceModel::cellText(row, c);
        if (!text.isEmpty() && !seen[size_t(c)].contains(text)) {
            seen[size_t(c)].insert(text);
            texts[size_t(c)].append(std::move(text));
        }
    }
}

void TraceWindow::setTableFaces(int pixels)
{
    const qreal factor = pixels / qreal(tableFontPixels);
    const QFont table = designFont(QStringLiteral("Tahoma"), pixels);
    const QFont statement = designFont(QStringLiteral("Courier New"), pixels);
    m_model.setStatementFont(statement);
    m_table->setFaces(
        table, statement, lineMetrics(table).height() + scaledPixels(rowPaddingPixels, factor),
        scaledPixels(cellPaddingPixels, factor), scaledPixels(currentFramePixels, factor));
    m_legend->setFont(table);
}

// How wide the columns shown before the sentence must be for the whole run, and how much room
// the table's viewport gives them, at the faces the table has now (measured as it measures).
TraceWindow::TableFit TraceWindow::tableFit() const
{
    const QFont &table = m_table->font();
    const QFont statement = m_model.statementFont();
    const int padding = m_table->cellPadding();
    const QHeaderView *titles = m_table->horizontalHeader();
    const std::array<QStringList, TraceModel::Sentence> &texts = runTexts();
    TableFit fit{};
    for (int c = 0; c < TraceModel::Sentence; ++c) {
        const int text = m_table->widestTextWidth(c == TraceModel::Statement ? statement : table,
                                                  texts[size_t(c)]);
        const int widest = qMax(titles->sectionSizeHint(c), text >= 0 ? text + 2 * padding + 1 : 0);
        fit.widths[size_t(c)] = widest;
        if (!m_table->isColumnHidden(c))
            fit.needs += widest;
    }
    // The row numbers' column for the run's last row; a header too, with the titles' margins.
    const int rows = int(m_model.steps().size() + m_model.rowsToCome().size());
    const int numberMargins = titles->sectionSizeHint(TraceModel::Line) -
                              m_table->textWidth(table, TraceModel::columnTitle(TraceModel::Line));
    const int numbers =
        qMax(m_table->verticalHeader()->width(),
             m_table->textWidth(table, QString::number(qMax(1, rows))) + qMax(0, numberMargins));
    // The vertical scroll bar reckoned with from the first row: a long run has it.
    fit.room = m_table->width() - 2 * m_table->QFrame::frameWidth() - numbers -
               m_table->verticalScrollBar()->sizeHint().width();
    return fit;
}

void TraceWindow::fitTable()
{
    if (m_fitting || !m_table)
        return;
    const int largest = scaledPixels(tableFontPixels, m_factor);
    const int smallest = qMin(tableFontPixels, largest);
    if (!isVisible()) {
        // Fitted once shown, in its place; till then at the smallest, which asks the window for
        // no more width than the narrowest table.
        if (m_table->font().pixelSize() != smallest)
            setTableFaces(smallest);
        return;
    }
    // Laid out already for this width, zoom and run (a resize that changed nothing, a show).
    const std::array<int, 5> fittedFor = {m_table->width(), largest, m_runsFitted,
                                          int(m_model.steps().size()),
                                          int(m_model.rowsToCome().size())};
    if (fittedFor == m_fittedFor)
        return;
    m_fitting = true;
    m_table->setGrowthRoom(0);
    for (int column : leftOut)
        m_table->setColumnHidden(column, false);
    // Measured at the largest text; the others reckoned from it (the widths follow the faces),
    // then measured again, a pixel less where the faces' rounding leaves them a little wider.
    if (m_table->font().pixelSize() != largest)
        setTableFaces(largest);
    TableFit fit = tableFit();
    int pixels = smallest;
    // A page shared with main has its rows sized to show every column (fitPagePart): none is
    // left out there.
    const int mayLeaveOut = m_pagePart ? 0 : leftOutCount;
    for (int out = 0; out <= mayLeaveOut; ++out) {
        int needs = 0;
        for (int c = 0; c < TraceModel::Sentence; ++c) {
            if (std::find(leftOut, leftOut + out, c) == leftOut + out)
                needs += fit.widths[size_t(c)];
        }
        pixels = needs <= fit.room ? largest : largest * fit.room / qMax(1, needs);
        if (pixels >= smallest || out == mayLeaveOut) {
            for (int i = 0; i < out; ++i)
                m_table->setColumnHidden(leftOut[i], true);
            break;
        }
    }
    pixels = qBound(smallest, pixels, largest);
    if (m_table->font().pixelSize() != pixels) {
        setTableFaces(pixels);
        fit = tableFit();
    } else {
        // The same faces: only what the columns left out no longer need.
        fit.needs = 0;
        for (int c = 0; c < TraceModel::Sentence; ++c) {
            if (!m_table->isColumnHidden(c))
                fit.needs += fit.widths[size_t(c)];
        }
    }
    while (fit.needs > fit.room && pixels > smallest) {
        setTableFaces(--pixels);
        fit = tableFit();
    }
    // The columns as wide as the whole run needs from now on: none grows in the middle of it.
    m_table->setRunWidths(fit.widths);
    m_table->setGrowthRoom(qMax(0, fit.room - fit.needs));
    m_fittedFor = {m_table->width(), largest, m_runsFitted, int(m_model.steps().size()),
                   int(m_model.rowsToCome().size())};
    m_fitting = false;
}

// A row of a run whose end is not known yet (before N is read, after a bad entry): the fit
// looks again whether it still holds.
void TraceWindow::fitNewRows()
{
    if (m_model.rowsToCome().isEmpty() && isVisible()) {
        const TableFit fit = tableFit();
        if (fit.needs > fit.room)
            fitTable();
    }
}
