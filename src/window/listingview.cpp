// The listing view: one row per line of the demonstrated program in CodePanel, its number
// beside it in NPanel, a yellow bar on the line being executed and the loop body in blue while
// the loop runs.

#include "Unit1.h"

#include "accessible.h"
#include "colours.h"
#include "listing.h"
#include "panel.h"
#include "textrows.h"

namespace {

const QColor rowBackground(255, 255, 255);
const QColor numberColor(233, 233, 233);
const QColor loopColor(0, 0, 255);
const QColor normalColor(0, 0, 0);

} // namespace

// The rows' font, places and heights come from the design (design.cpp): each row is one line of
// its font high, the rows stacked from the top, each number level with its line. One widget
// draws each column's rows.
void TForm1::buildListing()
{
    // The lines that Memo1 shows on the second tab, which is built when first shown.
    const QStringList &lines = programListing();
    QStringList numbers;
    for (int i = 0; i < lines.size(); ++i)
        numbers << QString::number(i + 1);

    ACodeString = new TextRows(CodePanel);
    ACodeString->setTexts(lines);
    ACodeString->setRowNames(numbers);

    // A reader hears each line with its number, so the column of numbers is not read apart.
    hideChildrenFromAccessibility(NPanel);
    auto *numberRows = new TextRows(NPanel);
    numberRows->setTexts(numbers);
    numberRows->setAlignment(Qt::AlignRight);

    for (int i = 0; i < lines.size(); ++i) {
        ACodeString->setBackground(i, rowBackground);
        numberRows->setTextColor(i, numberColor);
        numberRows->setBackground(i, rowBackground);
    }
}

void TForm1::HighlightLine(int k)
{
    for (int i = 0; i < ACodeString->count(); ++i)
        ACodeString->setBackground(i, rowBackground);
    // The step machine passes only 0 and lines 7 to 16; any line of the listing is marked, and
    // a number outside it marks none.
    const bool shown = k >= 1 && k <= ACodeString->count();
    if (shown)
        ACodeString->setBackground(k - 1, writtenYellow);
    ACodeString->setCurrentRow(shown ? k - 1 : -1);
}

void TForm1::ColorCodeLines(const LineSet &lines)
{
    m_colouredLines = lines;
    for (int i = 0; i < ACodeString->count(); ++i)
        ACodeString->setTextColor(i, lines.contains(i + 1) ? loopColor : normalColor);
}
