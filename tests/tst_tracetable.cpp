// The trace table as the class reads it: every cell whole at every moment of a run and at every
// zoom step, the condition cell and its title, the current row's frame with its cells' colours
// showing through, the legend, the empty string's quotes; and a click or Enter on a row going
// back to just after that row's step.

#include "formprobe.h"
#include "tracelegend.h"
#include "tracemodel.h"
#include "tracetable.h"
#include "tracewindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>

using namespace probe;

namespace {

const QColor frameColour(0, 0, 128);

TraceWindow *openTable(TForm1 &f)
{
    pressKey(f, Qt::Key_F12);
    TraceWindow *w = f.traceWindow();
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

TraceTable *tableOf(TraceWindow *w)
{
    return w->findChild<TraceTable *>(QStringLiteral("traceTable"));
}

// The table opened beside f, low enough that 40 rows scroll whatever height the screen gave
// it, with the longest run started; null where any of it failed.
TraceTable *scrollingTableOfTheLongestRun(TForm1 &f)
{
    TraceWindow *w = openTable(f);
    if (!w)
        return nullptr;
    w->resize(w->width(), 608);
    if (!activate(f))
        return nullptr;
    return play(f, {"Start", "Next=2147483647"}) ? tableOf(w) : nullptr;
}

QFont fontOfColumn(const TraceTable *table, int column)
{
    const QVariant font = table->model()->index(0, column).data(Qt::FontRole);
    return font.isValid() ? font.value<QFont>() : table->font();
}

// The cells of rows first to last whose text does not fit the room its column gives it, as
// "row/column: text"; empty when every text is whole.
QStringList cutCells(const TraceTable *table, int first, int last)
{
    QStringList cut;
    const TraceModel *model = static_cast<const TraceModel *>(table->model());
    for (int row = first; row <= last; ++row) {
        for (int c = 0; c < TraceModel::Columns; ++c) {
            if (table->isColumnHidden(c))
                continue; // left out of view where the part has no room: no cell of it is cut
            const QString text = TraceModel::cellText(model->steps()[row], c);
            const int needs = QFontMetrics(fontOfColumn(table, c)).horizontalAdvance(text);
            const int room = table->columnWidth(c) - 2 * table->cellPadding();
            if (needs > room)
                cut << QStringLiteral("%1/%2: %3 (%4 > %5)")
                           .arg(row + 1)
                           .arg(c)
                           .arg(text)
                           .arg(needs)
                           .arg(room);
        }
        // The row's number in its header.
        const QString number = model->headerData(row, Qt::Vertical).toString();
        if (QFontMetrics(table->font()).horizontalAdvance(number) >
            table->verticalHeader()->width())
            cut << QStringLiteral("row number %1").arg(number);
    }
    return cut;
}

void zoomTo(TForm1 &f, int steps)
{
    for (int i = 0; i < steps; ++i)
        pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
}

// Row of the table as it is on the screen now (what was last painted and flushed), not as a
// fresh paint would draw it.
QImage rowOnScreen(TraceTable *table, int row)
{
    QWidget *window = table->window();
    const QPoint at = table->viewport()->mapTo(window, QPoint(0, table->rowViewportPosition(row)));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), table->viewport()->width(),
                     table->rowHeight(row))
        .toImage();
}

// A widget of the table's window as it is on the screen now, and as a fresh paint draws it.
QImage onScreen(QWidget *w)
{
    QWidget *window = w->window();
    const QPoint at = w->mapTo(window, QPoint());
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage freshlyPainted(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage rowPicture(TraceTable *table, int row)
{
    const QModelIndex first = table->model()->index(row, 0);
    const QRect r(0, table->visualRect(first).top(), table->viewport()->width(),
                  table->rowHeight(row));
    return table->viewport()->grab(r).toImage();
}

} // namespace

class tst_TraceTable : public QObject
{
    Q_OBJECT

private slots:
    void everyCellWhole_data();
    void everyCellWhole();
    void wholeAfterRunToTheEnd();
    void conditionCellAndTitle();
    void textSizeFollowsTheZoom_data();
    void textSizeFollowsTheZoom();
    void currentRowFramedColoursShow();
    void legendUnderTheTable();
    void emptyStringsQuotesApart();
    void sentenceWholeInANarrowWindow();

    void rowClickGoesBack_data();
    void rowClickGoesBack();
    void enterGoesBack();
    void nothingInAutoOrStopped_data();
    void nothingInAutoOrStopped();
    void closedTableFollowsWhenOpened();
    void screenMatchesAFreshPaint();
    void scrolledBackRowsFollowTheBar_data();
    void scrolledBackRowsFollowTheBar();
};

void tst_TraceTable::everyCellWhole_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QString>("entry");
    for (const auto &[steps, name] : {std::pair{0, "100 %"}, std::pair{1, "125 %"},
                                      std::pair{2, "150 %"}, std::pair{3, "175 %"}}) {
        QTest::addRow("%s, N = 2147483647", name) << steps << "2147483647";
        QTest::addRow("%s, N = -2147483648", name) << steps << "-2147483648";
    }
    QTest::newRow("100 %, a bad entry") << 0 << "12345678901234567890";
}

// After every step, every cell of the table is whole: the columns grew from the new row, and
// no column narrowed since (so the rows before are still whole).
void tst_TraceTable::everyCellWhole()
{
    QFETCH(int, zoomSteps);
    QFETCH(QString, entry);

    TForm1 f;
    QVERIFY(showActive(f));
    zoomTo(f, zoomSteps);
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    TraceTable *table = tableOf(w);
    QVERIFY(play(f, {"Start"}));
    QList<int> widths;
    int rows = 0;
    while (!f.bbStart->isEnabled()) {
        QVERIFY(play(f, {"Next=" + entry}));
        const int now = table->model()->rowCount();
        QVERIFY2(cutCells(table, rows, now - 1).isEmpty(),
                 qPrintable(cutCells(table, rows, now - 1).join('\n')));
        for (int c = 0; c < widths.size(); ++c)
            QVERIFY(table->columnWidth(c) >= widths[c]);
        widths.clear();
        for (int c = 0; c < TraceModel::Columns; ++c)
            widths << table->columnWidth(c);
        rows = now;
    }
    QVERIFY(rows >= 2);
    QVERIFY2(cutCells(table, 0, rows - 1).isEmpty(),
             qPrintable(cutCells(table, 0, rows - 1).join('\n')));
    // A zoom afterwards measures every row again in the new faces.
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    QVERIFY2(cutCells(table, 0, rows - 1).isEmpty(),
             qPrintable(cutCells(table, 0, rows - 1).join('\n')));
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_0));
    QVERIFY2(cutCells(table, 0, rows - 1).isEmpty(),
             qPrintable(cutCells(table, 0, rows - 1).join('\n')));
}

// F4 to "end." plays the whole run at once; the table opened only afterwards measures the rows
// it has not seen.
void tst_TraceTable::wholeAfterRunToTheEnd()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    TraceTable *table = tableOf(w);
    f.chooseLine(17);
    {
        BoxAnswer box("2147483647");
        pressKey(f, Qt::Key_F4);
        QVERIFY(box.answered());
    }
    QVERIFY(activate(f));
    TRY_VERIFY(f.bbStart->isEnabled());
    QCOMPARE(table->model()->rowCount(), 130);
    QVERIFY2(cutCells(table, 0, 129).isEmpty(), qPrintable(cutCells(table, 0, 129).join('\n')));

    // Closed, a new run played whole, opened again.
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_F12);
    QVERIFY(!w->isVisible());
    QVERIFY(play(f, {"Start", "Next=-2147483648", "End"}));
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_F12);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const int rows = table->model()->rowCount();
    QCOMPARE(rows, 6);
    QVERIFY2(cutCells(table, 0, rows - 1).isEmpty(),
             qPrintable(cutCells(table, 0, rows - 1).join('\n')));
}

void tst_TraceTable::conditionCellAndTitle()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=13", "Next", "End"}));
    const TraceModel &model = *f.traceModel();
    QCOMPARE(model.headerData(TraceModel::Condition, Qt::Horizontal).toString(),
             QStringLiteral("Условие n > 0"));
    QCOMPARE(model.index(3, TraceModel::Condition).data().toString(),
             QStringLiteral("13 > 0 — истина"));
    QCOMPARE(model.index(19, TraceModel::Condition).data().toString(),
             QStringLiteral("0 > 0 — ложь"));
    QCOMPARE(model.index(4, TraceModel::Condition).data().toString(), QString());
}

void tst_TraceTable::textSizeFollowsTheZoom_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<bool>("roomForAll");
    // The test screen's part has room for every column at the zoom's size; else the text is
    // smaller, at least its 100 % size, and every column before the sentence in view.
    QTest::newRow("100 %") << 0 << 1.0 << true;
    QTest::newRow("125 %") << 1 << 1.25 << true;
    QTest::newRow("150 %") << 2 << 1.5 << false;
    QTest::newRow("175 %") << 3 << 1.75 << false;
}

// At least 20 px at 100 % (a projector's back row on 1920 x 1080), every column and header
// growing with the zoom as far as the table's part has room for it, the statements' column
// too, whether the zoom came before or after the table opened.
void tst_TraceTable::textSizeFollowsTheZoom()
{
    QFETCH(int, zoomSteps);
    QFETCH(qreal, factor);

    for (const bool zoomFirst : {true, false}) {
        TForm1 f;
        QVERIFY(showActive(f));
        QVERIFY(play(f, {"Start", "Next=13", "Next"}));
        QVERIFY(activate(f));
        if (zoomFirst)
            zoomTo(f, zoomSteps);
        TraceWindow *w = openTable(f);
        QVERIFY(w);
        QVERIFY(activate(f));
        if (!zoomFirst)
            zoomTo(f, zoomSteps);
        QCOMPARE(f.designFactor(), factor);
        TraceTable *table = tableOf(w);
        // The part at the zoom, once the two windows are laid out again.
        QFETCH(bool, roomForAll);
        const int zoomed = qRound(20 * factor);
        if (roomForAll)
            TRY_COMPARE(table->font().pixelSize(), zoomed);
        else
            TRY_VERIFY(table->font().pixelSize() >= 20 && table->font().pixelSize() < zoomed);
        const int pixels = table->font().pixelSize();
        QCOMPARE(table->horizontalHeader()->font().pixelSize(), pixels);
        QCOMPARE(table->verticalHeader()->font().pixelSize(), pixels);
        const QFont statement = fontOfColumn(table, TraceModel::Statement);
        QCOMPARE(statement.pixelSize(), pixels);
        QCOMPARE(statement.family(), designFont("Courier New", 20).family());
        QCOMPARE(w->findChild<TraceLegend *>()->font().pixelSize(), pixels);
        // The rows are as high as the text needs at that size.
        QVERIFY(table->rowHeight(0) >= lineMetrics(table->font()).height());
        QVERIFY(table->rowHeight(0) < 2 * lineMetrics(table->font()).height());
        const int rows = table->model()->rowCount();
        QVERIFY2(cutCells(table, 0, rows - 1).isEmpty(),
                 qPrintable(cutCells(table, 0, rows - 1).join('\n')));
    }
}

// The current row is framed, and its cells keep their colours inside the frame: the written
// yellow and the read orange are there in the picture, not a selection's fill.
void tst_TraceTable::currentRowFramedColoursShow()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    TraceTable *table = tableOf(w);
    // After the remainder step a is written and n read.
    QVERIFY(play(f, {"Start", "Next=13", "Next", "Next", "Next"}));
    const int last = table->model()->rowCount() - 1;
    QCOMPARE(f.traceModel()->steps()[last].step, Step::Remainder);
    TRY_VERIFY(
        table->viewport()->rect().contains(table->visualRect(table->model()->index(last, 0))));
    const QImage row = rowPicture(table, last);
    const auto cellArea = [&](int column) {
        const QRect cell = table->visualRect(table->model()->index(last, column));
        return QRect(cell.left(), 0, cell.width(), cell.height());
    };
    const QRect a = cellArea(TraceModel::ValueA);
    const QRect n = cellArea(TraceModel::ValueN);
    QVERIFY2(countPixels(row, writtenColor, a) > a.width() * a.height() / 2,
             "the written cell's yellow is hidden");
    QVERIFY2(countPixels(row, readColor, n) > n.width() * n.height() / 2,
             "the read cell's orange is hidden");
    // The frame: along the row's top and bottom, across every column.
    const QRect top(0, 0, row.width(), table->frameWidth());
    const int spanned =
        qMin(table->viewport()->width(), table->columnViewportPosition(TraceModel::Columns - 1) +
                                             table->columnWidth(TraceModel::Columns - 1));
    QVERIFY2(countPixels(row, frameColour, top) >= (spanned - 1) * table->frameWidth() * 9 / 10,
             qPrintable(QString::number(countPixels(row, frameColour, top))));
    // The row before has no frame, on the screen too (it was repainted when the frame moved
    // on), and no selection's fill either.
    const QImage before = rowPicture(table, last - 1);
    QCOMPARE(countPixels(before, frameColour), 0);
    TRY_VERIFY(countPixels(rowOnScreen(table, last), frameColour) > 0);
    QCOMPARE(countPixels(rowOnScreen(table, last - 1), frameColour), 0);
    const QColor highlight = table->palette().color(QPalette::Active, QPalette::Highlight);
    QCOMPARE(countPixels(row, highlight), 0);
    // A step back moves the frame up a row.
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_PageUp);
    TRY_VERIFY(countPixels(rowOnScreen(table, last - 1), frameColour) > 0);
    // With the cursor on another row, the next step's frame moves on just the same.
    QVERIFY(activate(*w));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(table->currentIndex().row(), 0);
    QVERIFY(activate(f));
    QVERIFY(play(f, {"Next"}));
    TRY_VERIFY(countPixels(rowOnScreen(table, last), frameColour) > table->viewport()->width() / 2);
    QCOMPARE(countPixels(rowOnScreen(table, last - 1), frameColour), 0);
}

void tst_TraceTable::legendUnderTheTable()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    auto *legend = w->findChild<TraceLegend *>();
    QVERIFY(legend);
    QVERIFY(legend->isVisible());
    QCOMPARE(TraceLegend::writtenText(), QStringLiteral("записано"));
    QCOMPARE(TraceLegend::readText(), QStringLiteral("прочитано"));
    TraceTable *table = tableOf(w);
    const QRect tableArea(table->mapTo(w, QPoint()), table->size());
    const QRect legendArea(legend->mapTo(w, QPoint()), legend->size());
    QVERIFY(legendArea.top() >= tableArea.bottom());
    const QImage picture = legend->grab().toImage();
    const QRect written = legend->writtenSwatch().adjusted(1, 1, -1, -1);
    const QRect read = legend->readSwatch().adjusted(1, 1, -1, -1);
    QCOMPARE(countPixels(picture, writtenColor, written), written.width() * written.height());
    QCOMPARE(countPixels(picture, readColor, read), read.width() * read.height());
    // The words are drawn, whole, beside the swatches.
    const QRect words(written.right() + 2, 0, picture.width() - written.right() - 2,
                      picture.height());
    QVERIFY(!inkBounds(picture, words, legend->palette().color(QPalette::Window)).isEmpty());
    QVERIFY(legend->width() >= legend->sizeHint().width());
}

// '' is drawn as two quotes with a gap between them, not as one double quote's two strokes.
void tst_TraceTable::emptyStringsQuotesApart()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    TraceTable *table = tableOf(w);
    QVERIFY(play(f, {"Start", "Next=13", "Next"}));
    const int row = 2; // s := ''
    QCOMPARE(table->model()->index(row, TraceModel::ValueS).data().toString(),
             QStringLiteral("''"));
    QVERIFY(play(f, {"Next"})); // the frame moves off the row
    const QRect cell = table->visualRect(table->model()->index(row, TraceModel::ValueS));
    const QImage picture = table->viewport()->grab(cell).toImage();
    const QColor base = table->palette().color(QPalette::Active, QPalette::Base);
    // The widest gap between two strokes of ink, left to right, in a picture.
    const auto strokes = [&base](const QImage &image, int *gap) {
        QList<bool> inked;
        for (int x = 0; x < image.width(); ++x) {
            bool any = false;
            for (int y = 0; y < image.height(); ++y)
                any = any || qGray(image.pixel(x, y)) < qGray(base.rgb()) - 100;
            inked << any;
        }
        int runs = 0;
        *gap = 0;
        int blank = 0;
        for (int x = 0; x < inked.size(); ++x) {
            if (inked[x] && (x == 0 || !inked[x - 1])) {
                ++runs;
                if (runs > 1)
                    *gap = qMax(*gap, blank);
            }
            blank = inked[x] ? 0 : blank + 1;
        }
        return runs;
    };
    int quotesApart = 0;
    QCOMPARE(strokes(picture, &quotesApart), 2);
    // A double quote in the same face, drawn as the table draws: its strokes are closer.
    QImage doubleQuote(picture.size(), QImage::Format_RGB32);
    doubleQuote.fill(base);
    {
        QPainter painter(&doubleQuote);
        painter.setFont(table->font());
        painter.setPen(Qt::black);
        painter.drawText(doubleQuote.rect(), Qt::AlignCenter, QStringLiteral("\""));
    }
    int doubleApart = 0;
    QCOMPARE(strokes(doubleQuote, &doubleApart), 2);
    QVERIFY2(quotesApart >= doubleApart + 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(quotesApart).arg(doubleApart)));
    // And closer than those of a quoted blank, ' '.
    QVERIFY(quotesApart <
            doubleApart + QFontMetrics(table->font()).horizontalAdvance(QLatin1Char(' ')));
}

// The sentence under the table keeps two lines, and takes more where a narrow window needs them.
void tst_TraceTable::sentenceWholeInANarrowWindow()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    auto *line = w->findChild<QLabel *>(QStringLiteral("traceSentence"));
    QVERIFY(line);
    const int twoLines = 2 * line->fontMetrics().lineSpacing();
    QVERIFY(line->contentsRect().height() >= twoLines);
    const auto fits = [line] {
        const QRect needs = line->fontMetrics().boundingRect(
            QRect(0, 0, line->contentsRect().width(), 1 << 20), Qt::TextWordWrap, line->text());
        return needs.height() <= line->contentsRect().height();
    };
    QVERIFY(play(f, {"Start", "Next=2147483647", "Next"}));
    w->resize(260, w->height());
    QVERIFY(activate(f));
    QVERIFY(play(f, {"Next"})); // the test: the longest sentence of a pass
    QVERIFY(line->text().startsWith(QStringLiteral("Проверяем условие")));
    TRY_VERIFY(fits());
    QVERIFY(line->contentsRect().height() > twoLines);
    // Wide again: two lines.
    w->resize(1500, w->height());
    TRY_VERIFY(line->contentsRect().height() < twoLines + line->fontMetrics().lineSpacing() &&
               fits());
}

void tst_TraceTable::rowClickGoesBack_data()
{
    QTest::addColumn<int>("row"); // from 0, the run's first step
    QTest::addColumn<int>("rows");
    QTest::newRow("the first row: right after Start") << 0 << 12;
    QTest::newRow("the read step's row") << 1 << 12;
    QTest::newRow("a row in the loop") << 6 << 12;
    QTest::newRow("the row before the last") << 10 << 12;
    QTest::newRow("the last row: nothing to go back") << 11 << 12;
    QTest::newRow("the first row of a whole run") << 0 << 21;
    QTest::newRow("the row of the last test") << 19 << 21;
}

// A click on row k leaves the window as the k-th step left it (compared with a window that
// played just those steps), the rows after it gone, and Next plays them again.
void tst_TraceTable::rowClickGoesBack()
{
    QFETCH(int, row);
    QFETCH(int, rows);

    TForm1 reference;
    QVERIFY(play(reference, {"Start"}));
    if (row > 0)
        QVERIFY(play(reference, {"Next=13"}));
    while (reference.traceModel()->rowCount() < row + 1)
        QVERIFY(play(reference, {"Next"}));
    const QStringList expected = visibleState(reference);
    const QStringList expectedRun = runState(reference);

    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    TraceTable *table = tableOf(w);
    QVERIFY(play(f, {"Start", "Next=13"}));
    while (f.traceModel()->rowCount() < rows)
        QVERIFY(play(f, {"Next"}));
    const QList<TraceStep> before = f.traceModel()->steps();
    table->scrollTo(table->model()->index(row, 0));
    const QRect at = table->visualRect(table->model()->index(row, TraceModel::Condition));
    QVERIFY(table->viewport()->rect().contains(at.center()));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at.center());

    QCOMPARE(visibleState(f), expected);
    QCOMPARE(runState(f), expectedRun);
    QCOMPARE(f.traceModel()->rowCount(), row + 1);
    QCOMPARE(table->currentIndex().row(), row);
    // The screen's text and the listing's bar as drawn.
    QCOMPARE(f.mOut->toPlainText(), reference.mOut->toPlainText());
    QCOMPARE(highlightedLine(f), highlightedLine(reference));
    // Next plays the same rows again (the read step asks for N again).
    QVERIFY(activate(f));
    while (f.traceModel()->rowCount() < rows)
        QVERIFY(play(f, {"Next=13"}));
    QCOMPARE(f.traceModel()->rowCount(), rows);
    for (int i = 0; i < rows; ++i)
        QCOMPARE(TraceModel::cellText(f.traceModel()->steps()[i], TraceModel::Sentence),
                 TraceModel::cellText(before[i], TraceModel::Sentence));
}

void tst_TraceTable::enterGoesBack()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    QVERIFY(play(f, {"Start", "Next=6", "Next", "Next", "Next", "Next"}));
    QCOMPARE(f.traceModel()->rowCount(), 6);
    QVERIFY(activate(*w));
    TraceTable *table = tableOf(w);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Up);
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(f.traceModel()->rowCount(), 6); // the cursor moves, the run stays
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(f.traceModel()->rowCount(), 4);
    QCOMPARE(f.run().state().highlightedLine, 10);
    // A click on a row's number does the same.
    const int y = table->verticalHeader()->sectionViewportPosition(1) + table->rowHeight(1) / 2;
    QTest::mouseClick(table->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(table->verticalHeader()->width() / 2, y));
    QCOMPARE(f.traceModel()->rowCount(), 2);
    QCOMPARE(f.run().state().highlightedLine, 8);
}

void tst_TraceTable::nothingInAutoOrStopped_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("Auto") << QStringList{"Auto", "Tick=13", "Tick", "Tick", "Tick"};
    QTest::newRow("stopped by Stop") << QStringList{"Start", "Next=13", "Next", "Next", "Stop"};
    QTest::newRow("at the end of a run") << QStringList{"Start", "Next=13", "End"};
}

void tst_TraceTable::nothingInAutoOrStopped()
{
    QFETCH(QStringList, actions);

    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    QVERIFY(play(f, actions));
    const QStringList state = runState(f);
    const int rows = f.traceModel()->rowCount();
    TraceTable *table = tableOf(w);
    const QRect at = table->visualRect(table->model()->index(1, TraceModel::Condition));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at.center());
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Enter);
    QCOMPARE(runState(f), state);
    QCOMPARE(f.traceModel()->rowCount(), rows);
}

// A table closed during a run shows, when opened again, the rows that came meanwhile, the
// current one framed and in view.
void tst_TraceTable::closedTableFollowsWhenOpened()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    QVERIFY(play(f, {"Start", "Next=2147483647", "Next"}));
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_F12);
    QVERIFY(!w->isVisible());
    for (int i = 0; i < 60; ++i)
        QVERIFY(play(f, {"Next"}));
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_F12);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TraceTable *table = tableOf(w);
    const int last = table->model()->rowCount() - 1;
    QCOMPARE(last, 62);
    QCOMPARE(table->currentIndex().row(), last);
    TRY_VERIFY(
        table->viewport()->rect().contains(table->visualRect(table->model()->index(last, 0))));
    TRY_VERIFY(countPixels(rowPicture(table, last), frameColour) > 0);
    QVERIFY2(cutCells(table, 0, last).isEmpty(), qPrintable(cutCells(table, 0, last).join('\n')));
}

// A step paints only what it changed: what is on the screen after steps that append, scroll,
// grow columns, go back and come again is what a paint of the whole table draws, cells and row
// numbers alike.
void tst_TraceTable::screenMatchesAFreshPaint()
{
    // What was flushed is read back from the offscreen platform's screen, which holds this
    // program's windows alone; a real screen (Windows under Wine) also shows whatever else is
    // there.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QSKIP("reads back what was flushed from the offscreen platform's screen");
    TForm1 f;
    QVERIFY(showActive(f));
    TraceTable *table = scrollingTableOfTheLongestRun(f);
    QVERIFY(table);
    const auto same = [table] {
        return onScreen(table->viewport()) == freshlyPainted(table->viewport()) &&
               onScreen(table->verticalHeader()->viewport()) ==
                   freshlyPainted(table->verticalHeader()->viewport()) &&
               onScreen(table->horizontalHeader()->viewport()) ==
                   freshlyPainted(table->horizontalHeader()->viewport());
    };
    for (int i = 0; i < 40; ++i) {
        QVERIFY(play(f, {"Next"}));
        QVERIFY2(QTest::qWaitFor(same),
                 qPrintable(QStringLiteral("after row %1").arg(table->model()->rowCount())));
    }
    QVERIFY(table->verticalScrollBar()->value() > 0); // it has scrolled
    for (int i = 0; i < 3; ++i)
        pressKey(f, Qt::Key_PageUp);
    QVERIFY(QTest::qWaitFor(same));
    QVERIFY(play(f, {"Next", "Next"}));
    QVERIFY(QTest::qWaitFor(same));
    // A click back to a row far up.
    const int row = table->model()->rowCount() - 12;
    table->scrollTo(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(row, TraceModel::Line)).center());
    QCOMPARE(table->model()->rowCount(), row + 1);
    QVERIFY(QTest::qWaitFor(same));
    // F4 to the end: many steps with no paint between them.
    QVERIFY(activate(f));
    f.chooseLine(17);
    pressKey(f, Qt::Key_F4);
    QCOMPARE(table->model()->rowCount(), 130);
    QVERIFY(QTest::qWaitFor(same));
}

void tst_TraceTable::scrolledBackRowsFollowTheBar_data()
{
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<int>("rowsBack");
    QTest::newRow("the bar's up arrow") << false << 1;
    QTest::newRow("the wheel, a notch") << true << 3;
}

// After steps that scrolled the table to each new row, the teacher scrolls back by the bar's
// arrow or the wheel: the rows shown are the ones the bar says (its top row), cells and numbers
// alike, and the next step brings the new last row into view again.
void tst_TraceTable::scrolledBackRowsFollowTheBar()
{
    QFETCH(bool, wheel);
    QFETCH(int, rowsBack);
    TForm1 f;
    QVERIFY(showActive(f));
    TraceTable *table = scrollingTableOfTheLongestRun(f);
    QVERIFY(table);
    QScrollBar *bar = table->verticalScrollBar();
    // The rows fill the window, and a few more come: the view has moved with each.
    for (int i = 0; i < 60 && bar->maximum() < rowsBack + 1; ++i)
        QVERIFY(play(f, {"Next"}));
    TRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->value(), bar->maximum());
    // Back to the first row, a move at a time: the view follows the bar at every value, whatever
    // value it had last moved to itself.
    const auto moveBack = [&] {
        if (wheel) {
            turnWheel(table->viewport(), 120, Qt::NoModifier);
            return;
        }
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderValue = option.sliderPosition = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarSubLine, bar);
        QTest::mouseClick(bar, Qt::LeftButton, {}, arrow.center());
    };
    // The first move back takes the last rows out of view, as many as it moved.
    const int last = table->model()->rowCount() - 1;
    const auto whollyShown = [table](int row) {
        return table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 0)));
    };
    moveBack();
    QVERIFY(whollyShown(last - rowsBack));
    QVERIFY(!whollyShown(last - rowsBack + 1));
    while (bar->value() > 0) {
        const int top = qMax(0, bar->value() - rowsBack);
        moveBack();
        QCOMPARE(bar->value(), top);
        QCOMPARE(table->rowAt(0), top);
        QCOMPARE(table->verticalHeader()->logicalIndexAt(0), top);
    }
    TRY_COMPARE(onScreen(table->viewport()), freshlyPainted(table->viewport()));

    QVERIFY(play(f, {"Next"}));
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(whollyShown(last + 1));
    QCOMPARE(table->rowAt(table->viewport()->height() - 1), last + 1);
    QCOMPARE(table->verticalHeader()->logicalIndexAt(table->viewport()->height() - 1), last + 1);
}

QTEST_MAIN(tst_TraceTable)
#include "tst_tracetable.moc"
