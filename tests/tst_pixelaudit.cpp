// What a pixel audit of the window against its design checks: the memos' line pitch, measured
// from the drawn letters, and the bitmap buttons' glyph and caption spacing.

#include "formprobe.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

using namespace probe;

namespace {

// Darker than the memo's background by a clear margin: the letters' ink.
bool isInkOn(QRgb pixel, QRgb background)
{
    return qGray(pixel) < qGray(background) - 80;
}

// The first row of ink of each run of inked rows in image, from the top.
QList<int> inkRunTops(const QImage &image, QRgb background)
{
    QList<int> tops;
    bool previous = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = isInkOn(image.pixel(x, y), background);
        if (inked && !previous)
            tops << y;
        previous = inked;
    }
    return tops;
}

// The columns inside the button's frame holding a pixel darker than the button face by a clear
// margin, in rows top to bottom.
QList<int> inkColumns(const QImage &image, int top, int bottom, QRgb face)
{
    QList<int> columns;
    for (int x = 3; x < image.width() - 3; ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (qGray(image.pixel(x, y)) < qGray(face) - 60) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

class tst_PixelAudit : public QObject
{
    Q_OBJECT

private slots:
    void memoLinePitch_data();
    void memoLinePitch();
    void memoKeepsWhatItShows();
    void glyphAndCaptionSpacing_data();
    void glyphAndCaptionSpacing();
    void keyboardFocusFrameIsBold();
};

void tst_PixelAudit::memoLinePitch_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<int>("pitch");
    // A line of a face is its Windows ascent plus descent, each rounded to whole pixels.
    QTest::newRow("program text, Tahoma 24") << "Memo1" << 29;
    QTest::newRow("screen, Courier New 27 bold") << "mOut" << 30;
}

// Lines of capitals stand exactly one line of the face apart, the whole memo down.
void tst_PixelAudit::memoLinePitch()
{
    QFETCH(QString, memo);
    QFETCH(int, pitch);

    TForm1 f;
    QVERIFY(showActive(f));
    auto *m = qobject_cast<QPlainTextEdit *>(componentNamed(f, memo));
    QVERIFY(m);
    if (m == f.Memo1)
        f.PageControl1->setCurrentIndex(1);
    m->setPlainText(QStringList(8, QStringLiteral("HH")).join(QLatin1Char('\n')));

    const QImage shown = shownImage(m->viewport());
    const QList<int> tops = inkRunTops(shown, m->palette().color(QPalette::Base).rgb());
    QVERIFY2(tops.size() >= 6, qPrintable(QString::number(tops.size())));
    QList<int> steps;
    for (int i = 1; i < tops.size(); ++i)
        steps << tops[i] - tops[i - 1];
    // The last run may be cut by the memo's bottom edge.
    steps.removeLast();
    QCOMPARE(steps, QList<int>(steps.size(), pitch));
}

// The taller lines change neither the text nor the wrapping of the screen: a line too long for
// one row still wraps, at the same place, and the scroll bar still reaches the last line.
void tst_PixelAudit::memoKeepsWhatItShows()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start", "Next=2147483647", "End"}));
    // More lines than the screen shows at once, as after a long lesson.
    for (int i = 0; i < 12; ++i)
        f.mOut->appendPlainText(QStringLiteral("Программа закончена..."));
    const QString before = f.mOut->toPlainText();
    const QTextBlock result = f.mOut->document()->findBlockByNumber(1);
    QVERIFY(result.text().startsWith(QStringLiteral("В двоичной")));
    // "В двоичной  =" on the first row, the 31 digits broken over two more.
    QCOMPARE(result.layout()->lineCount(), 3);

    f.mOut->selectAll();
    f.mOut->copy();
    QCOMPARE(QApplication::clipboard()->text(), before);

    // Scrolled to the end, the last line's ink is inside the viewport.
    QScrollBar *bar = f.mOut->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTextCursor end(f.mOut->document());
    end.movePosition(QTextCursor::End);
    const QRect box = f.mOut->cursorRect(end);
    QVERIFY2(box.top() >= 0 && box.bottom() < f.mOut->viewport()->height(),
             qPrintable(QStringLiteral("last line from %1 to %2 in a viewport %3 high")
                            .arg(box.top())
                            .arg(box.bottom())
                            .arg(f.mOut->viewport()->height())));
}

void tst_PixelAudit::glyphAndCaptionSpacing_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"bbStart", "bbNext", "bbStop", "bbAuto", "bbPauseAuto"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The 24-pixel glyph box and the caption are one group centred in the button, with four pixels
// from the box's right edge to the caption's text origin.
void tst_PixelAudit::glyphAndCaptionSpacing()
{
    QFETCH(QString, name);

    TForm1 f;
    QVERIFY(showActive(f));
    BitBtn *b = button(f, name.toLatin1().constData());
    for (BitBtn *each : f.findChildren<BitBtn *>())
        each->setEnabled(true);

    const QImage shown = shownImage(b);
    const QRgb face = shown.pixel(4, shown.height() / 2);
    // Rows clear of the button's frame; the disc spans 22 of its box's 24 pixels.
    const QList<int> ink = inkColumns(shown, 4, shown.height() - 5, face);
    QVERIFY(!ink.isEmpty());
    const int boxLeft = ink.first() - 1;
    const int discRight = boxLeft + 22;
    QVERIFY2(ink.contains(discRight) && !ink.contains(discRight + 1),
             qPrintable(QStringLiteral("disc from %1").arg(ink.first())));
    int captionInk = -1;
    for (int x : ink) {
        if (x > discRight + 1) {
            captionInk = x;
            break;
        }
    }
    QVERIFY(captionInk > 0);

    const QFontMetrics fm(b->font());
    const int origin = boxLeft + 24 + 4;
    // The caption's first letter starts its ink at its left bearing from the origin.
    const int firstInk = origin + qMax(0, fm.leftBearing(b->text().at(0)));
    QVERIFY2(qAbs(captionInk - firstInk) <= 1,
             qPrintable(QStringLiteral("box at %1, caption ink at %2, expected %3")
                            .arg(boxLeft)
                            .arg(captionInk)
                            .arg(firstInk)));

    const int group = 24 + 4 + fm.horizontalAdvance(b->text());
    const int leftMargin = boxLeft;
    const int rightMargin = b->width() - (boxLeft + group);
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 1,
             qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
}

// Reached with Tab, a button wears a solid frame two pixels wide in its caption's colour all
// round, plain from the back of a room; clicked with the mouse, it looks as it always did.
void tst_PixelAudit::keyboardFocusFrameIsBold()
{
    TForm1 f;
    QVERIFY(showActive(f));
    const QImage unfocused = shownImage(f.bbAuto);
    QTest::mouseClick(f.bbAuto, Qt::LeftButton);
    QVERIFY(play(f, {"Stop"}));
    QVERIFY(activate(f));
    f.bbStart->setFocus(Qt::MouseFocusReason);
    QCOMPARE(shownImage(f.bbAuto), unfocused);

    QTest::keyClick(f.bbStart, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.bbAuto);
    const QImage shown = shownImage(f.bbAuto);
    const QColor ink = f.bbAuto->palette().color(QPalette::ButtonText);
    const QRect frame = f.bbAuto->rect().adjusted(3, 3, -3, -3);
    for (int x = frame.left(); x <= frame.right(); ++x) {
        for (int y : {frame.top(), frame.top() + 1, frame.bottom() - 1, frame.bottom()})
            QVERIFY2(shown.pixelColor(x, y) == ink,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        for (int x : {frame.left(), frame.left() + 1, frame.right() - 1, frame.right()})
            QVERIFY2(shown.pixelColor(x, y) == ink,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

QTEST_MAIN(tst_PixelAudit)
#include "tst_pixelaudit.moc"
