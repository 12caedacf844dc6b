// The memory cells and the screen as drawn: the marks' colours, captions that are centred and
// cut rather than wrapped, the cells' frame, and the lines on the screen and how they wrap.

#include "formprobe.h"

#include <QClipboard>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>

#include <climits>

using namespace probe;

namespace {

const QColor maroon(128, 0, 0);
const QColor cream(255, 251, 240);

// Pixels from a cell's outer edge to where its caption may be drawn: the sunken edge (2), the
// raised bevel (1) and one pixel of the cell's own colour.
constexpr int frameWidth = 4;
// One row of the 40-pixel bold face.
constexpr int captionRowHeight = 48;

Panel *cellNamed(TForm1 &f, const QString &name)
{
    return f.findChild<Panel *>(name);
}

// Where the caption may be drawn, inside the frame.
QRect captionArea(const Panel *cell)
{
    return cell->rect().adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
}

// The caption's one row, centred in its area.
QRect captionRow(const Panel *cell)
{
    const QRect area = captionArea(cell);
    return QRect(area.left(), area.top() + (area.height() - captionRowHeight) / 2, area.width(),
                 captionRowHeight);
}

// The columns of area where the cell's font puts ink when it draws text whole, centred on
// area as a cell centres its caption: the text cut at area's edges shows ink from the first
// to the last of them. Where an edge falls between two glyphs (a run of ones, with some fonts'
// advances), the ink stops short of it.
QRect inkColumnsCutAt(const Panel *cell, const QString &text, const QRect &area)
{
    const QFontMetrics metrics = cell->fontMetrics();
    const int advance = metrics.horizontalAdvance(text);
    const int margin = metrics.height(); // room for the glyphs' overhangs at either end
    QImage whole(advance + 2 * margin, 3 * metrics.height(), QImage::Format_RGB32);
    whole.fill(Qt::white);
    {
        QPainter p(&whole);
        p.setFont(cell->font());
        p.setPen(Qt::black);
        p.drawText(QPoint(margin, metrics.height() + metrics.ascent()), text);
    }
    // Column c of the picture is column c + shift of the cell.
    const int shift = area.left() + (area.width() - advance) / 2 - margin;
    const QRect ink = inkBounds(whole, whole.rect(), Qt::white);
    QRect columns;
    for (int c = ink.left(); c <= ink.right(); ++c) {
        const int x = c + shift;
        if (x < area.left() || x > area.right())
            continue;
        for (int y = ink.top(); y <= ink.bottom(); ++y) {
            if (whole.pixel(c, y) != QColor(Qt::white).rgb()) {
                columns |= QRect(x, area.top(), 1, area.height());
                break;
            }
        }
    }
    return columns;
}

// Plays a run by hand up to its end, the input box answered with entry; false if it did not end.
bool runByHand(TForm1 &f, const QString &entry)
{
    const QList<int> steps = playRun(f, entry, false);
    return !steps.contains(-1) && f.bbStart->isEnabled();
}

// Where row i of a screen line is shown, across the whole screen.
QRect rowOnScreen(const QPlainTextEdit *screen, const QTextBlock &block, int i)
{
    QTextCursor at(block);
    at.setPosition(block.position() + block.layout()->lineAt(i).textStart());
    const QRect cursor = screen->cursorRect(at);
    return QRect(0, cursor.top(), screen->viewport()->width(), cursor.height());
}

// Where a whole screen line is shown, all its rows.
QRect lineOnScreen(const QPlainTextEdit *screen, const QTextBlock &block)
{
    return rowOnScreen(screen, block, 0) |
           rowOnScreen(screen, block, block.layout()->lineCount() - 1);
}

// How many rows each line of the screen takes.
QList<int> rowsPerLine(const TForm1 &f)
{
    QList<int> rows;
    for (QTextBlock b = f.mOut->document()->begin(); b.isValid(); b = b.next())
        rows << b.layout()->lineCount();
    return rows;
}

} // namespace

class tst_Cells : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(missingDesignFaces().isEmpty(), qPrintable(missingDesignFaces()));
    }
    void marksColourTheCell_data();
    void marksColourTheCell();
    void otherMarksChangeNothing_data();
    void otherMarksChangeNothing();
    void showValue_data();
    void showValue();
    void captionIsMaroonAndCentred_data();
    void captionIsMaroonAndCentred();
    void wideValueIsCutOnOneRow_data();
    void wideValueIsCutOnOneRow();
    void frame_data();
    void frame();
    void screenAfterRuns_data();
    void screenAfterRuns();
    void longResultLineWraps();
    void screenCannotBeChanged();
    void screenCanBeSelected();
};

void tst_Cells::marksColourTheCell_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("before");

    for (const char *cell : {"z_n", "z_a", "z_s"}) {
        const QByteArray name(cell);
        QTest::newRow(name + ": read after written") << cell << -1 << 1;
        QTest::newRow(name + ": idle after read") << cell << 0 << -1;
        QTest::newRow(name + ": written after idle") << cell << 1 << 0;
    }
}

// The mark fills the cell inside its frame, the one-pixel border included.
void tst_Cells::marksColourTheCell()
{
    QFETCH(QString, cell);
    QFETCH(int, mark);
    QFETCH(int, before);

    TForm1 f;
    QVERIFY(showAndWait(f));
    Panel *p = cellNamed(f, cell);
    TForm1Probe::markCell(f, p, before);
    TForm1Probe::markCell(f, p, mark);

    const QImage shown = shownImage(p);
    const QColor expected = markColor(f, mark);
    const int w = p->width();
    const int h = p->height();
    for (const QPoint at : {QPoint(frameWidth + 2, frameWidth + 2), QPoint(w - 7, h - 7),
                            QPoint(frameWidth - 1, h / 2), QPoint(w / 2, frameWidth - 1)}) {
        QCOMPARE(shown.pixelColor(at), expected);
    }
    QCOMPARE(p->caption(), QStringLiteral("?!"));
}

void tst_Cells::otherMarksChangeNothing_data()
{
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("before");

    QTest::newRow("2 on a written cell") << 2 << 1;
    QTest::newRow("-2 on a read cell") << -2 << -1;
    QTest::newRow("100 on an idle cell") << 100 << 0;
    QTest::newRow("smallest integer on a read cell") << INT_MIN << -1;
    QTest::newRow("largest integer on a written cell") << INT_MAX << 1;
}

void tst_Cells::otherMarksChangeNothing()
{
    QFETCH(int, mark);
    QFETCH(int, before);

    TForm1 f;
    QVERIFY(showAndWait(f));
    TForm1Probe::showValue(f, f.z_a, QStringLiteral("1"), false);
    TForm1Probe::markCell(f, f.z_a, before);
    const QImage expected = shownImage(f.z_a);

    TForm1Probe::markCell(f, f.z_a, mark);
    QCOMPARE(shownImage(f.z_a), expected);
    QCOMPARE(shownImage(f.z_a).pixelColor(frameWidth + 2, frameWidth + 2), markColor(f, before));
}

void tst_Cells::showValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    QTest::newRow("written on a read cell") << "6" << true << -1 << 1;
    QTest::newRow("written on an idle cell") << "0" << true << 0 << 1;
    QTest::newRow("not written keeps read") << "?!" << false << -1 << -1;
    QTest::newRow("not written keeps idle") << "13" << false << 0 << 0;
    QTest::newRow("not written keeps written") << "-5" << false << 1 << 1;
    // The read step's empty s: a written cell with nothing in it.
    QTest::newRow("empty, written on a read cell") << "" << true << -1 << 1;
}

// ShowValue shows the text; it marks the cell written only when told to.
void tst_Cells::showValue()
{
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(int, before);
    QFETCH(int, after);

    TForm1 f;
    QVERIFY(showAndWait(f));
    TForm1Probe::showValue(f, f.z_n, QStringLiteral("777"), false);
    TForm1Probe::markCell(f, f.z_n, before);
    const QImage old = shownImage(f.z_n);

    TForm1Probe::showValue(f, f.z_n, text, written);
    QCOMPARE(f.z_n->caption(), text);
    const QImage shown = shownImage(f.z_n);
    const QColor background = markColor(f, after);
    QCOMPARE(shown.pixelColor(frameWidth + 2, frameWidth + 2), background);
    if (text.isEmpty()) {
        // Blank: the whole area inside the frame, the border included, in the mark's colour.
        const QRect area = captionArea(f.z_n).adjusted(-1, -1, 1, 1);
        QCOMPARE(countPixels(shown, background, area), area.width() * area.height());
        return;
    }
    QVERIFY(countPixels(shown, maroon) > 0);
    // The new text is drawn, not the old one.
    QVERIFY(shown.copy(captionArea(f.z_n)) != old.copy(captionArea(f.z_n)));
}

void tst_Cells::captionIsMaroonAndCentred_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    QTest::newRow("n at start-up") << "z_n"
                                   << "?!";
    QTest::newRow("a at start-up") << "z_a"
                                   << "?!";
    QTest::newRow("s at start-up") << "z_s"
                                   << "?!";
    QTest::newRow("n, a number") << "z_n"
                                 << "13";
    QTest::newRow("n, a negative number") << "z_n"
                                          << "-13";
    QTest::newRow("a, one digit") << "z_a"
                                  << "1";
    QTest::newRow("s, binary digits") << "z_s"
                                      << "1101";
}

// Maroon text in the middle of the cell, both ways, on the cell's colour.
void tst_Cells::captionIsMaroonAndCentred()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);

    TForm1 f;
    QVERIFY(showAndWait(f));
    Panel *p = cellNamed(f, cell);
    TForm1Probe::showValue(f, p, text, false);

    const QImage shown = shownImage(p);
    QVERIFY(countPixels(shown, maroon) > 0);
    const QRect area = captionArea(p);
    const QRect ink = inkBounds(shown, area, idleColor(f));
    QVERIFY(!ink.isNull());
    // Centred in whole pixels, give or take the letters' side bearings.
    const int dx = (ink.left() + ink.right()) - (area.left() + area.right());
    QVERIFY2(qAbs(dx) <= 6, qPrintable(QStringLiteral("ink from x %1 to %2 in %3 to %4")
                                           .arg(ink.left())
                                           .arg(ink.right())
                                           .arg(area.left())
                                           .arg(area.right())));
    // Vertically the row is centred; digits and "?!" stand between its baseline and the
    // ascent, so their ink lies within the row, a little above its middle.
    QVERIFY(captionRow(p).contains(ink));
    const int dy = (ink.top() + ink.bottom()) - (area.top() + area.bottom());
    QVERIFY2(dy <= 2 && dy >= -16, qPrintable(QString::number(dy)));
    // Not shrunk: the 40-pixel face's digits are some 29 pixels high.
    QVERIFY(ink.height() >= 25);
}

void tst_Cells::wideValueIsCutOnOneRow_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    QTest::newRow("largest integer in n") << "z_n"
                                          << "2147483647";
    QTest::newRow("smallest integer in a") << "z_a"
                                           << "-2147483648";
    QTest::newRow("31 ones in s") << "z_s" << QString(31, QLatin1Char('1'));
}

// A caption wider than its cell stays on one row, at full size, centred: both ends are cut at
// the inner edges, where the text drawn whole has ink there, and nothing is drawn over the
// frame or above or below the row.
void tst_Cells::wideValueIsCutOnOneRow()
{
    QFETCH(QString, cell);
    QFETCH(QString, text);

    TForm1 f;
    QVERIFY(showAndWait(f));
    Panel *p = cellNamed(f, cell);
    QVERIFY(p->fontMetrics().horizontalAdvance(text) > captionArea(p).width() + 20);
    TForm1Probe::showValue(f, p, text, true);

    const QImage shown = shownImage(p);
    const QRect area = captionArea(p);
    const QRect ink = inkBounds(shown, area, writtenColor);
    const QRect whole = inkColumnsCutAt(p, text, area);
    QCOMPARE(ink.left(), whole.left());
    QCOMPARE(ink.right(), whole.right());
    QVERIFY(captionRow(p).contains(ink));
    QVERIFY(ink.height() >= 25);
    QVERIFY(countPixels(shown, maroon) > 0);
    // The border around the area keeps the cell's colour.
    const QRect ring = area.adjusted(-1, -1, 1, 1);
    const int border = 2 * ring.width() + 2 * ring.height() - 4;
    QCOMPARE(countPixels(shown, writtenColor, ring) - countPixels(shown, writtenColor, area),
             border);

    // Cut equally at both sides. In a run of ones the middle one stands where a lone one would:
    // as much of the run is cut on the left as on the right.
    if (text.count(QLatin1Char('1')) == text.size() && text.size() % 2 == 1) {
        TForm1Probe::showValue(f, p, QStringLiteral("1"), true);
        const QImage lone = shownImage(p);
        const QRect one = inkBounds(lone, area, writtenColor);
        QCOMPARE(shown.copy(one.adjusted(-2, 0, 2, 0)), lone.copy(one.adjusted(-2, 0, 2, 0)));
    }
}

void tst_Cells::frame_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("mark");

    QTest::newRow("n, idle") << "z_n" << 0;
    QTest::newRow("a, read") << "z_a" << -1;
    QTest::newRow("s, written") << "z_s" << 1;
}

// The sunken client edge (3-D shadow and dark shadow above and left, highlight and light below
// and right), inside it the raised bevel (highlight above and left, shadow below and right),
// then one pixel of the cell's own colour.
void tst_Cells::frame()
{
    QFETCH(QString, cell);
    QFETCH(int, mark);

    TForm1 f;
    QVERIFY(showAndWait(f));
    Panel *p = cellNamed(f, cell);
    TForm1Probe::markCell(f, p, mark);
    const QImage shown = shownImage(p);
    // The palette keeps 16 bits a channel; the picture has 8.
    const auto system = [p](QPalette::ColorRole role) {
        return QColor(p->palette().color(QPalette::Active, role).rgb());
    };
    const QColor dark = system(QPalette::Dark);
    const QColor light = system(QPalette::Light);
    const QColor shadow = system(QPalette::Shadow);
    const QColor midlight = system(QPalette::Midlight);
    const QColor own = markColor(f, mark);

    struct Ring {
        int inset;
        QColor topLeft;
        QColor bottomRight;
    };
    const Ring rings[] = {{0, dark, light}, {1, shadow, midlight}, {2, light, dark}, {3, own, own}};
    const int w = p->width();
    const int h = p->height();
    for (const Ring &ring : rings) {
        const int i = ring.inset;
        const QByteArray where = cell.toLatin1() + " ring " + QByteArray::number(i);
        // Along each side, leaving out the corners where two sides meet.
        for (int x = i + 1; x < w - i - 1; ++x) {
            QVERIFY2(shown.pixelColor(x, i) == ring.topLeft, where + " top");
            QVERIFY2(shown.pixelColor(x, h - 1 - i) == ring.bottomRight, where + " bottom");
        }
        for (int y = i + 1; y < h - i - 1; ++y) {
            QVERIFY2(shown.pixelColor(i, y) == ring.topLeft, where + " left");
            QVERIFY2(shown.pixelColor(w - 1 - i, y) == ring.bottomRight, where + " right");
        }
        // The top-left corner is the upper frame's colour, the bottom-right one the lower's.
        QVERIFY2(shown.pixelColor(i, i) == ring.topLeft, where + " corner");
        QVERIFY2(shown.pixelColor(w - 1 - i, h - 1 - i) == ring.bottomRight, where + " corner");
    }
}

void tst_Cells::screenAfterRuns_data()
{
    QTest::addColumn<QString>("entry"); // empty: Stop right after Start
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("a whole run for 6")
        << "6"
        << QStringList{screenPrompt + "6", screenResult(QStringLiteral("110")), screenFinished};
    QTest::newRow("Stop right after Start")
        << QString() << QStringList{screenPrompt, screenFinished};
    QTest::newRow("largest integer, echoed whole")
        << "2147483647"
        << QStringList{screenPrompt + "2147483647", screenResult(QString(31, QLatin1Char('1'))),
                       screenFinished};
}

// The screen shows its lines one under another, from the top, and nothing else; a short line
// takes one row.
void tst_Cells::screenAfterRuns()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, lines);

    TForm1 f;
    QVERIFY(showAndWait(f));
    if (entry.isEmpty()) {
        QTest::mouseClick(f.bbStart, Qt::LeftButton);
        QTest::mouseClick(f.bbStop, Qt::LeftButton);
    } else {
        QVERIFY(runByHand(f, entry));
    }
    QCOMPARE(screenLines(f), lines);

    const QImage shown = shownImage(f.mOut->viewport());
    QRect used;
    QTextBlock block = f.mOut->document()->begin();
    for (int i = 0; i < lines.size(); ++i, block = block.next()) {
        const QRect r = lineOnScreen(f.mOut, block).intersected(shown.rect());
        QVERIFY2(countPixels(shown, cream, r) < r.width() * r.height(), qPrintable(lines[i]));
        used |= r;
        if (lines[i].size() < 20) {
            QCOMPARE(block.layout()->lineCount(), 1);
        }
    }
    // Below the last line the screen is empty.
    const QRect below(0, used.bottom() + 1, shown.width(), shown.height() - used.bottom() - 1);
    QCOMPARE(countPixels(shown, cream, below), below.width() * below.height());
    // The first line stands at the top.
    QVERIFY(used.top() <= 8);
}

// The result for the largest N is one line of the screen, wrapped over two rows, none of it
// lost and nothing scrolled sideways.
void tst_Cells::longResultLineWraps()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(runByHand(f, QStringLiteral("2147483647")));
    const QString result = screenResult(QString(31, QLatin1Char('1')));
    QCOMPARE(screenLines(f), QStringList({screenPrompt + "2147483647", result, screenFinished}));

    const QTextBlock line = f.mOut->document()->findBlockByNumber(1);
    QCOMPARE(line.text(), result);
    QTextLayout *layout = line.layout();
    QVERIFY(layout->lineCount() > 1);
    int shownChars = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine row = layout->lineAt(i);
        shownChars += row.textLength();
        QVERIFY(row.naturalTextWidth() <= f.mOut->viewport()->width());
    }
    QCOMPARE(shownChars, result.size());
    QCOMPARE(rowsPerLine(f), QList<int>({1, layout->lineCount(), 1}));
    QCOMPARE(f.mOut->horizontalScrollBar()->maximum(), 0);

    // Each row of the wrapped line is drawn.
    const QImage shown = shownImage(f.mOut->viewport());
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QRect row = rowOnScreen(f.mOut, line, i).intersected(shown.rect());
        QVERIFY(!row.isEmpty());
        QVERIFY2(countPixels(shown, cream, row) < row.width() * row.height(),
                 qPrintable(QString::number(i)));
    }
}

// The screen can be read but not written: typing, deleting, pasting and cutting change nothing.
void tst_Cells::screenCannotBeChanged()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(runByHand(f, QStringLiteral("5")));
    // The input box had the focus; the window takes it back.
    QVERIFY(activate(f));
    const QString before = f.mOut->toPlainText();

    f.mOut->setFocus();
    TRY_VERIFY(f.mOut->hasFocus());
    tryToEdit(f.mOut, QStringLiteral("typed 42"));
    QCOMPARE(f.mOut->toPlainText(), before);
    QVERIFY(f.mOut->isReadOnly());
}

// The screen's text can be selected with the keyboard and with the mouse, and copied.
void tst_Cells::screenCanBeSelected()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(runByHand(f, QStringLiteral("6")));
    // The input box had the focus; the window takes it back.
    QVERIFY(activate(f));
    f.mOut->setFocus();
    TRY_VERIFY(f.mOut->hasFocus());

    QTest::keyClick(f.mOut, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(f.mOut, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(f.mOut->textCursor().selectedText(), screenPrompt + "6");

    QTest::keyClick(f.mOut, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.mOut->textCursor().selectedText().split(QChar::ParagraphSeparator), screenLines(f));
    QApplication::clipboard()->clear();
    QTest::keyClick(f.mOut, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')), screenLines(f));

    // A double click selects a word.
    const QTextBlock result = f.mOut->document()->findBlockByNumber(1);
    QTextCursor at(result);
    at.setPosition(result.position() + int(result.text().indexOf(QStringLiteral("110"))) + 1);
    const QPoint word = f.mOut->cursorRect(at).center();
    QTest::mouseDClick(f.mOut->viewport(), Qt::LeftButton, {}, word);
    QCOMPARE(f.mOut->textCursor().selectedText(), QStringLiteral("110"));
}

QTEST_MAIN(tst_Cells)
#include "tst_cells.moc"
