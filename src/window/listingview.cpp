// The listing view: one row per line of the demonstrated program in CodePanel, its number
// beside it in NPanel, a yellow bar on the line being executed and the loop body in blue while
// the loop runs.

#include "Unit1.h"

#include "accessible.h"
#include "colours.h"
#include "label.h"
#include "listing.h"
#include "panel.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

const QColor rowBackground(255, 255, 255);
const QColor numberColor(233, 233, 233);
const QColor loopColor(0, 0, 255);
const QColor normalColor(0, 0, 0);

} // namespace

// The rows' font, places and heights come from the design (design.cpp): each row is one line of
// its font high, the rows stacked from the top, each number level with its line.
void TForm1::buildListing()
{
    const QTextDocument *doc = Memo1->document();
    const int count = doc->blockCount();
    ACodeString.resize(count);

    // A reader hears each line with its number, so the column of numbers is not read apart.
    hideChildrenFromAccessibility(NPanel);

    QTextBlock block = doc->begin();
    for (int i = 0; i < count; ++i, block = block.next()) {
        auto *code = new Label(CodePanel);
        code->setBackground(rowBackground);
        code->setText(block.text());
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
    for (int i = 0; i < ACodeString.size(); ++i) {
        ACodeString[i]->setBackground(rowBackground);
        setAccessibleCurrent(ACodeString[i], i + 1 == k);
    }
    // The step machine passes only 0 and lines 7 to 16; any line of the listing is marked, and
    // a number outside it marks none.
    if (k >= 1 && k <= ACodeString.size())
        ACodeString[k - 1]->setBackground(writtenYellow);
}

void TForm1::ColorCodeLines(const LineSet &lines)
{
    m_colouredLines = lines;
    for (int i = 0; i < ACodeString.size(); ++i)
        ACodeString[i]->setTextColor(lines.contains(i + 1) ? loopColor : normalColor);
}
