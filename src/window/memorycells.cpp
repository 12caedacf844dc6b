// The memory cells, whose background tells whether the statement reads, writes or leaves
// their variable alone, and the simulated screen.

#include "Unit1.h"

#include "colours.h"
#include "panel.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

void TForm1::ShowValue(Panel *cell, const QString &text, bool written)
{
    cell->setCaption(text);
    if (written)
        MarkWritten(cell);
}

void TForm1::MarkCell(Panel *cell, int mark)
{
    switch (CellMark(mark)) {
    case CellMark::Read:
        cell->setColor(readColor);
        break;
    case CellMark::Idle:
        cell->setColor(idleCellColor(palette()));
        break;
    case CellMark::Written:
        cell->setColor(writtenYellow);
        break;
    default:
        break; // not a mark: the cell keeps its colour
    }
}

void TForm1::MarkRead(Panel *cell)
{
    MarkCell(cell, int(CellMark::Read));
}

void TForm1::MarkIdle(Panel *cell)
{
    MarkCell(cell, int(CellMark::Idle));
}

void TForm1::MarkWritten(Panel *cell)
{
    MarkCell(cell, int(CellMark::Written));
}

void TForm1::clearScreen()
{
    mOut->clear();
}

void TForm1::appendScreenLine(const QString &line)
{
    // Into an empty memo Qt puts the first line in its one empty block, not below it.
    mOut->appendPlainText(line);
}

QString TForm1::lastScreenLine() const
{
    return mOut->document()->lastBlock().text();
}

void TForm1::replaceLastScreenLine(const QString &line)
{
    QTextCursor cursor(mOut->document()->lastBlock());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(line);
}
