// The listing view: one row per line of the demonstrated program in CodePanel, its number
// beside it in NPanel, a yellow bar on the line being executed and the loop body in blue while
// the loop runs.

#include "Unit1.h"

#include "listing.h"
#include "platform/accessible.h"
#include "platform/label.h"
#include "platform/panel.h"

namespace {

const QColor rowBackground(255, 255, 255);
// The same yellow as a written cell.
const QColor highlightBar(255, 255, 0);
const QColor numberColor(233, 233, 233);
const QColor loopColor(0, 0, 255);
const QColor normalColor(0, 0, 0);

} // namespace

// The rows' font, places and heights come from the design (design.cpp): each row is one line of
// its font high, the rows stacked from the top, each number level with its line.
void TForm1::buildListing()
{
    // The lines that Memo1 shows on the second tab, which is built when first shown.
    const QStringList &lines = programListing();
    const int count = int(lines.size());
    ACodeString.resize(count);

    // A reader hears each line with its number, so the column of numbers is not read apart.
    hideChildrenFromAccessibility(NPanel);

    for (int i = 0; i < count; ++i) {
        auto *code = new Label(CodePanel);
        code->setBackground(rowBackground);
        code->setText(lines[i]);
        code->setAccessibleName(QString::number(i + 1));
        ACodeString[i] = code;

        auto *number = new Label(NPanel);
        number->setTextColor(numberColor);
        number->setAlignment(Qt::AlignRight);
        number->setBackground(rowBackground);
        number->setText(QString::number(i + 1));
    }
}

void TForm1::HighlightLine(int k)
{
    m_highlightedLine = k; // for one step back
    for (int i = 0; i < ACodeString.size(); ++i) {
        ACodeString[i]->setBackground(rowBackground);
        setAccessibleCurrent(ACodeString[i], i + 1 == k);
    }
    // The step machine passes only 0 and lines 7 to 16; any line of the listing is marked, and
    // a number outside it marks none.
    if (k >= 1 && k <= ACodeString.size())
        ACodeString[k - 1]->setBackground(highlightBar);
}

void TForm1::ColorCodeLines(const LineSet &lines)
{
    for (int i = 0; i < ACodeString.size(); ++i)
        ACodeString[i]->setTextColor(lines.contains(i + 1) ? loopColor : normalColor);
}
