// The listing view as drawn: the rows and their numbers, the yellow bar on the executed line,
// the loop body in blue while the loop runs, and rows that are cut rather than wrapped.

#include "formprobe.h"

#include <QFontInfo>
#include <QTest>

using namespace probe;

namespace {

constexpr int rowHeight = 29; // one line of the 24-pixel bold face
const QColor white(255, 255, 255);
const QColor yellow(255, 255, 0);
const QColor blue(0, 0, 255);
const QColor black(0, 0, 0);
const QColor numberGrey(233, 233, 233);

// The band of row i (line i + 1) in a column's picture.
QRect band(const QImage &column, int i)
{
    return QRect(0, i * rowHeight, column.width(), rowHeight);
}

// Any pixel not white: text, or a bar.
bool isInk(QRgb pixel)
{
    return pixel != white.rgb();
}

// The leftmost and rightmost columns of area that hold a pixel other than white; -1 if none.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area)
{
    int left = -1;
    int right = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y))) {
                if (left < 0 || x < left)
                    left = x;
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

// Which lines show text in pure blue, as a list of line numbers; and the same for black.
QList<int> linesWithPixels(const QImage &column, const QColor &colour)
{
    QList<int> lines;
    for (int i = 0; i < listing.size(); ++i) {
        if (countPixels(column, colour, band(column, i)) > 0)
            lines << i + 1;
    }
    return lines;
}

QList<int> range(int from, int to)
{
    QList<int> lines;
    for (int k = from; k <= to; ++k)
        lines << k;
    return lines;
}

QList<int> allLinesBut(const QList<int> &excluded)
{
    QList<int> lines;
    for (int k = 1; k <= listing.size(); ++k) {
        if (!excluded.contains(k))
            lines << k;
    }
    return lines;
}

// A point in line k's row right of any text, and one left of its indented text.
QPoint clearOfText(int k)
{
    return QPoint(380, (k - 1) * rowHeight + rowHeight / 2);
}

} // namespace

class tst_ListingView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(missingDesignFaces().isEmpty(), qPrintable(missingDesignFaces()));
    }
    void rowsAfterStartUp();
    void numbersStandLevelWithRows();
    void allRowsFitWithoutScrolling();
    void barMarksOneLine_data();
    void barMarksOneLine();
    void noBar_data();
    void noBar();
    void loopBodyIsBlueWhileTheLoopRuns();
    void stopInTheLoopTurnsEverythingBlack();
    void barKeepsTextColours_data();
    void barKeepsTextColours();
    void coloursKeepBackgrounds_data();
    void coloursKeepBackgrounds();
    void longLineIsCutAtTheRightEdge();
    void screenShowsEachStepsListing();
};

void tst_ListingView::rowsAfterStartUp()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QList<ListingRow> rows = listingRows(f);
    QCOMPARE(rows.size(), listing.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].text(), listing[i]);
        QCOMPARE(rows[i].geometry(), QRect(0, i * rowHeight, 386, rowHeight));
        const QFontInfo face(rows[i].font());
        QCOMPARE(face.pixelSize(), 24);
        QVERIFY(face.bold());
        QCOMPARE(rows[i].background(), white);
        // Until the first run colours it, the text is in the window-text colour.
        QCOMPARE(rows[i].textColor(), f.palette().color(QPalette::WindowText));
    }

    // Every row shows its text, and nothing but white and text is drawn.
    const QImage code = shownImage(f.CodePanel);
    const QColor text = f.palette().color(QPalette::WindowText);
    QCOMPARE(linesWithPixels(code, text), range(1, 17));
    QCOMPARE(countPixels(code, yellow), 0);
}

// Each number, light grey and right-aligned, stands level with its line.
void tst_ListingView::numbersStandLevelWithRows()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QList<ListingRow> rows = listingRows(f);
    const QList<ListingRow> numbers = numberRows(f);
    QCOMPARE(numbers.size(), listing.size());

    const QImage column = shownImage(f.NPanel);
    for (int i = 0; i < numbers.size(); ++i) {
        QCOMPARE(numbers[i].text(), QString::number(i + 1));
        QCOMPARE(numbers[i].y(), rows[i].y());
        QCOMPARE(numbers[i].height(), rows[i].height());
        QCOMPARE(numbers[i].width(), f.NPanel->width());
        QCOMPARE(QFontInfo(numbers[i].font()).family(), QFontInfo(rows[i].font()).family());
        QCOMPARE(QFontInfo(numbers[i].font()).pixelSize(), 24);
        QVERIFY(QFontInfo(numbers[i].font()).bold());

        const QRect r = band(column, i);
        QVERIFY2(countPixels(column, numberGrey, r) > 0, qPrintable(numbers[i].text()));
        const auto [left, right] = inkColumns(column, r);
        // Right-aligned: the digits end near the column's right edge, a single digit well away
        // from its left edge.
        QVERIFY2(right >= column.width() - 5, qPrintable(numbers[i].text()));
        if (i < 9)
            QVERIFY2(left >= column.width() / 3, qPrintable(numbers[i].text()));
    }
    // Light grey on white: nothing in the column is darker than the grey.
    for (int y = 0; y < column.height(); ++y) {
        for (int x = 0; x < column.width(); ++x) {
            const QRgb p = column.pixel(x, y);
            QVERIFY2(qRed(p) >= 233 && qGreen(p) >= 233 && qBlue(p) >= 233,
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

// 17 rows of 29 pixels are 493 of the column's 509; what is left below is white, the longest
// line ends before the right edge, and nothing scrolls.
void tst_ListingView::allRowsFitWithoutScrolling()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QList<ListingRow> rows = listingRows(f);
    QCOMPARE(rows.last().geometry().bottom() + 1, 493);
    QCOMPARE(f.CodePanel->height(), 509);
    QCOMPARE(numberRows(f).last().geometry().bottom() + 1, 493);

    for (Panel *column : {f.NPanel, f.CodePanel}) {
        const QImage shown = shownImage(column);
        const QRect below(0, 493, shown.width(), shown.height() - 493);
        QCOMPARE(countPixels(shown, white, below), below.width() * below.height());
        // The rows only: no scroll bar or scroll area.
        const QList<QWidget *> children = column->findChildren<QWidget *>();
        QCOMPARE(children.size(), 1);
        QVERIFY(qobject_cast<TextRows *>(children.first()));
    }
    const QImage code = shownImage(f.CodePanel);
    for (int i = 0; i < listing.size(); ++i) {
        const int right = inkColumns(code, band(code, i)).second;
        QVERIFY2(right < code.width() - 8, qPrintable(listing[i]));
    }
    QCOMPARE(countPixels(shownImage(f.Panel1), white), 15 * 509);
}

void tst_ListingView::barMarksOneLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("before"); // the line that had the bar
    QTest::addColumn<QString>("text");

    QTest::newRow("screenPrompt, bar coming from the result") << 7 << 16 << listing[6];
    QTest::newRow("readln") << 8 << 7 << listing[7];
    QTest::newRow("clearing s") << 9 << 8 << listing[8];
    QTest::newRow("loop test") << 10 << 14 << listing[9];
    QTest::newRow("mod") << 12 << 10 << listing[11];
    QTest::newRow("prepend") << 13 << 12 << listing[12];
    QTest::newRow("div") << 14 << 13 << listing[13];
    QTest::newRow("result") << 16 << 10 << QStringLiteral("  writeln('В двоичной = ', s);");
}

// The bar fills line k's row across the column, and no other row; the numbers and the gap
// beside the listing stay white.
void tst_ListingView::barMarksOneLine()
{
    QFETCH(int, line);
    QFETCH(int, before);
    QFETCH(QString, text);

    TForm1 f;
    QVERIFY(showAndWait(f));
    TForm1Probe::highlightLine(f, before);
    TForm1Probe::highlightLine(f, line);
    QCOMPARE(listingRows(f)[line - 1].text(), text);

    const QImage code = shownImage(f.CodePanel);
    for (int k = 1; k <= listing.size(); ++k) {
        const QColor expected = k == line ? yellow : white;
        QCOMPARE(code.pixelColor(clearOfText(k)), expected);
        // The highlighted lines are indented: the bar shows left of the text too.
        QCOMPARE(code.pixelColor(1, (k - 1) * rowHeight + 1), expected);
        QCOMPARE(code.pixelColor(code.width() - 1, k * rowHeight - 1), expected);
    }
    QCOMPARE(countPixels(code, yellow), countPixels(code, yellow, band(code, line - 1)));
    QCOMPARE(countPixels(shownImage(f.NPanel), yellow), 0);
    QCOMPARE(countPixels(shownImage(f.Panel1), white), 15 * 509);
}

void tst_ListingView::noBar_data()
{
    QTest::addColumn<int>("line"); // given to HighlightLine; 0 with stop for a click on Stop
    QTest::addColumn<bool>("stop");

    QTest::newRow("line 0") << 0 << false;
    QTest::newRow("a line number below 1") << -1 << false;
    QTest::newRow("Stop in the middle of a run") << 0 << true;
}

void tst_ListingView::noBar()
{
    QFETCH(int, line);
    QFETCH(bool, stop);

    TForm1 f;
    QVERIFY(showAndWait(f));
    if (stop) {
        QTest::mouseClick(f.bbStart, Qt::LeftButton);
        BoxAnswer answer(QStringLiteral("6"));
        QTest::mouseClick(f.bbNext, Qt::LeftButton);
        QTest::mouseClick(f.bbNext, Qt::LeftButton);
        const QImage running = shownImage(f.CodePanel);
        QVERIFY(countPixels(running, yellow, band(running, 8)) > 0); // s := ''
        QTest::mouseClick(f.bbStop, Qt::LeftButton);
    } else {
        TForm1Probe::highlightLine(f, 12);
        TForm1Probe::highlightLine(f, line);
    }
    QCOMPARE(countPixels(shownImage(f.Panel8), yellow), 0);
}

// Driven by hand for N = 2: the loop body is blue from the first loop test to the result step,
// whatever line has the bar; before and after, every line is black.
void tst_ListingView::loopBodyIsBlueWhileTheLoopRuns()
{
    TForm1 f;
    QVERIFY(showAndWait(f));

    struct Click {
        int line; // the line the bar is on after the click
        bool loopBlue;
    };
    const Click run[] = {
        {7, false},  // Start: the screenPrompt
        {8, false},  // readln
        {9, false},  // s := ''
        {10, true},  // the first loop test
        {12, true},  // on lines in the body the bar is yellow and the text still blue
        {13, true},  //
        {14, true},  //
        {10, true},  //
        {12, true},  //
        {13, true},  //
        {14, true},  //
        {10, true},  // the last loop test, n = 0
        {16, false}, // the result
        {0, false},  // the end of the program
    };
    const QList<int> body = range(10, 15);
    BoxAnswer answer(QStringLiteral("2"));
    bool first = true;
    for (const Click &click : run) {
        if (first) {
            QTest::mouseClick(f.bbStart, Qt::LeftButton);
            first = false;
        } else {
            QTest::mouseClick(f.bbNext, Qt::LeftButton);
        }
        QCOMPARE(highlightedLine(f), click.line);
        const QImage code = shownImage(f.CodePanel);
        QCOMPARE(linesWithPixels(code, blue), click.loopBlue ? body : QList<int>());
        QCOMPARE(linesWithPixels(code, black), click.loopBlue ? allLinesBut(body) : range(1, 17));
    }
    QVERIFY(f.bbStart->isEnabled());
}

void tst_ListingView::stopInTheLoopTurnsEverythingBlack()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QTest::mouseClick(f.bbStart, Qt::LeftButton);
    BoxAnswer answer(QStringLiteral("6"));
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(f.bbNext, Qt::LeftButton);
    QCOMPARE(highlightedLine(f), 12);
    QCOMPARE(linesWithPixels(shownImage(f.CodePanel), blue), range(10, 15));

    QTest::mouseClick(f.bbStop, Qt::LeftButton);
    const QImage code = shownImage(f.CodePanel);
    QCOMPARE(linesWithPixels(code, blue), QList<int>());
    QCOMPARE(linesWithPixels(code, black), range(1, 17));
}

void tst_ListingView::barKeepsTextColours_data()
{
    QTest::addColumn<bool>("loopColoured"); // the loop body blue, or nothing
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("bar moves into the body") << true << 9 << 12;
    QTest::newRow("bar moves out of the body") << true << 14 << 16;
    QTest::newRow("bar removed from the body") << true << 10 << 0;
    QTest::newRow("bar moves, nothing blue") << false << 7 << 13;
}

// HighlightLine changes backgrounds only: every row keeps its text colour, and shows it.
void tst_ListingView::barKeepsTextColours()
{
    QFETCH(bool, loopColoured);
    QFETCH(int, from);
    QFETCH(int, to);

    TForm1 f;
    QVERIFY(showAndWait(f));
    TForm1Probe::colorCodeLines(f, loopColoured ? loopBody() : LineSet());
    TForm1Probe::highlightLine(f, from);

    const QList<ListingRow> rows = listingRows(f);
    QList<QColor> before;
    for (const ListingRow &row : rows)
        before << row.textColor();
    const QImage shownBefore = shownImage(f.CodePanel);

    TForm1Probe::highlightLine(f, to);
    QList<QColor> after;
    for (const ListingRow &row : rows)
        after << row.textColor();
    QCOMPARE(after, before);
    const QImage shownAfter = shownImage(f.CodePanel);
    QCOMPARE(linesWithPixels(shownAfter, blue), linesWithPixels(shownBefore, blue));
    QCOMPARE(linesWithPixels(shownAfter, black), linesWithPixels(shownBefore, black));
    QCOMPARE(highlightedLine(f), to);
}

void tst_ListingView::coloursKeepBackgrounds_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<bool>("toBlue"); // the body turns blue, or everything black

    QTest::newRow("body turns blue under the bar") << 10 << true;
    QTest::newRow("body turns black under the bar") << 14 << false;
    QTest::newRow("body turns blue, bar outside it") << 9 << true;
    QTest::newRow("body turns black, bar outside it") << 16 << false;
    QTest::newRow("body turns blue, no bar") << 0 << true;
}

// ColorCodeLines changes text colours only: the bar stays where it is and nothing else turns
// yellow or white.
void tst_ListingView::coloursKeepBackgrounds()
{
    QFETCH(int, bar);
    QFETCH(bool, toBlue);

    TForm1 f;
    QVERIFY(showAndWait(f));
    TForm1Probe::colorCodeLines(f, toBlue ? LineSet() : loopBody());
    TForm1Probe::highlightLine(f, bar);

    const QList<ListingRow> rows = listingRows(f);
    QList<QColor> before;
    for (const ListingRow &row : rows)
        before << row.background();

    TForm1Probe::colorCodeLines(f, toBlue ? loopBody() : LineSet());
    QList<QColor> after;
    for (const ListingRow &row : rows)
        after << row.background();
    QCOMPARE(after, before);

    const QImage code = shownImage(f.CodePanel);
    for (int k = 1; k <= listing.size(); ++k)
        QCOMPARE(code.pixelColor(clearOfText(k)), k == bar ? yellow : white);
    QCOMPARE(linesWithPixels(code, blue), toBlue ? range(10, 15) : QList<int>());
}

// A row's text that is wider than the column runs up to its right edge and is cut there, on
// the row's own line: the rows below are not touched, and the row keeps its height.
void tst_ListingView::longLineIsCutAtTheRightEdge()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QImage before = shownImage(f.CodePanel);
    const QImage numbersBefore = shownImage(f.NPanel);
    const ListingRow row = listingRows(f)[2];
    const QString longLine = QStringLiteral("var { a comment that runs far beyond the column }");
    QVERIFY(row.fontMetrics().horizontalAdvance(longLine) > f.CodePanel->width() + 100);

    row.setText(longLine);
    const QImage after = shownImage(f.CodePanel);
    QCOMPARE(row.geometry(), QRect(0, 2 * rowHeight, 386, rowHeight));
    // Text right up to the last few columns.
    const QRect edge(after.width() - 6, 2 * rowHeight, 6, rowHeight);
    QVERIFY(countPixels(after, white, edge) < edge.width() * edge.height());
    // Every other row, and the space below, is as it was.
    const QRect others(0, 3 * rowHeight, after.width(), after.height() - 3 * rowHeight);
    QCOMPARE(after.copy(others), before.copy(others));
    QCOMPARE(after.copy(0, 0, after.width(), 2 * rowHeight),
             before.copy(0, 0, after.width(), 2 * rowHeight));
    QCOMPARE(shownImage(f.NPanel), numbersBefore);
}

// A step repaints only the rows it changed. What the window shows on the screen after each
// step of a whole run (its backing store, as flushed) is what a fresh paint of the listing
// shows.
void tst_ListingView::screenShowsEachStepsListing()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    BoxAnswer answer(QStringLiteral("2"));
    QTest::mouseClick(f.bbStart, Qt::LeftButton);
    for (int step = 0; step < 20; ++step) {
        QCoreApplication::processEvents(); // the window's update: painted and flushed
        for (Panel *column : {f.NPanel, f.CodePanel}) {
            const QPoint at = column->mapTo(&f, QPoint(0, 0));
            const QImage onScreen =
                f.screen()
                    ->grabWindow(f.winId(), at.x(), at.y(), column->width(), column->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(onScreen, shownImage(column));
        }
        if (!f.bbNext->isEnabled())
            break;
        QTest::mouseClick(f.bbNext, Qt::LeftButton);
    }
    QVERIFY(answer.answered());
    QVERIFY(f.bbStart->isEnabled());
}

QTEST_MAIN(tst_ListingView)
#include "tst_listingview.moc"
