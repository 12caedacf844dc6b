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
#include <QSet>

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

// The texts of the run, this far and still to come, of each column before the sentence, each
// once.
std::array<QStringList, TraceModel::Sentence> runTexts(const TraceModel &model)
{
    std::array<QSet<QString>, TraceModel::Sentence> seen;
    for (const QList<TraceStep> *rows : {&model.steps(), &model.rowsToCome()}) {
        for (const TraceStep &row : *rows) {
            for (int c = 0; c < TraceModel::Sentence; ++c)
                seen[size_t(c)].insert(TraceModel::cellText(row, c));
        }
    }
    std::array<QStringList, TraceModel::Sentence> texts;
    for (int c = 0; c < TraceModel::Sentence; ++c)
        texts[size_t(c)] = seen[size_t(c)].values();
    return texts;
}

} // namespace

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
    const std::array<QStringList, TraceModel::Sentence> texts = runTexts(m_model);
    int needs = 0;
    for (int c = 0; c < TraceModel::Sentence; ++c) {
        if (m_table->isColumnHidden(c))
            continue;
        int widest = titles->sectionSizeHint(c);
        for (const QString &text : texts[size_t(c)]) {
            if (!text.isEmpty())
                widest =
                    qMax(widest,
                         m_table->textWidth(c == TraceModel::Statement ? statement : table, text) +
                             2 * padding + 1);
        }
        needs += widest;
    }
    // The row numbers' column for the run's last row; a header too, with the titles' margins.
    const int rows = int(m_model.steps().size() + m_model.rowsToCome().size());
    const int numberMargins = titles->sectionSizeHint(TraceModel::Line) -
                              m_table->textWidth(table, TraceModel::columnTitle(TraceModel::Line));
    const int numbers =
        qMax(m_table->verticalHeader()->width(),
             m_table->textWidth(table, QString::number(qMax(1, rows))) + qMax(0, numberMargins));
    // The vertical scroll bar reckoned with from the first row: a long run has it.
    const int room = m_table->width() - 2 * m_table->QFrame::frameWidth() - numbers -
                     m_table->verticalScrollBar()->sizeHint().width();
    return {needs, room};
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
    m_fitting = true;
    // Sized to their texts exactly while measured; the room left is theirs to grow in after.
    m_table->setGrowthRoom(0);
    int pixels = largest;
    TableFit fit{};
    for (int out = 0; out <= leftOutCount; ++out) {
        for (int i = 0; i < leftOutCount; ++i)
            m_table->setColumnHidden(leftOut[i], i < out);
        pixels = largest;
        setTableFaces(pixels);
        fit = tableFit();
        // The columns' widths follow the faces: a measure tells how much smaller they must be,
        // and a pixel less again where the faces' rounding leaves them a little wider.
        while (fit.needs > fit.room && pixels > smallest) {
            pixels = qMax(smallest, qMin(pixels - 1, pixels * fit.room / qMax(1, fit.needs)));
            setTableFaces(pixels);
            fit = tableFit();
        }
        if (fit.needs <= fit.room)
            break;
    }
    m_table->setGrowthRoom(qMax(0, fit.room - fit.needs));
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
