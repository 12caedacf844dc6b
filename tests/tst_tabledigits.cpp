// The trace table's digits whole at every size its face is drawn at: each digit drawn as text
// (through the font engine's glyph pictures, as the table draws it) keeps the stroke at the left
// edge of the same digit's outline filled as a path. A font engine that crops its glyph pictures
// (Qt 6.4's GDI engine with Wine's Tahoma: the 6's left bowl gone, so that it reads as a 5) draws
// less ink than the outline holds.
#include "fonts.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTest>

namespace {

bool isInk(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// How many of a column's pixels are at least half dark.
int inkIn(const QImage &image, int x)
{
    if (x < 0 || x >= image.width())
        return 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += isInk(image.pixel(x, y)) ? 1 : 0;
    return count;
}

int firstInkColumn(const QImage &image)
{
    for (int x = 0; x < image.width(); ++x) {
        if (inkIn(image, x) > 0)
            return x;
    }
    return -1;
}

// The tallest column of ink among the columns from..to.
int tallestInk(const QImage &image, int from, int to)
{
    int tallest = 0;
    for (int x = from; x <= to; ++x)
        tallest = qMax(tallest, inkIn(image, x));
    return tallest;
}

QImage blank(int pixels)
{
    QImage image(pixels * 4, pixels * 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

class tst_TableDigits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { ensureDesignFaces(); }
    void digitWhole_data();
    void digitWhole();
};

void tst_TableDigits::digitWhole_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<QChar>("digit");
    // The table's 20 px at 100 % and what zooming and full screen make of it, and the smaller
    // sizes of the window's other Tahoma texts.
    for (int pixels = 8; pixels <= 48; ++pixels) {
        for (char d = '0'; d <= '9'; ++d) {
            QTest::addRow("%d px %c", pixels, d) << pixels << QChar::fromLatin1(d);
        }
    }
}

void tst_TableDigits::digitWhole()
{
    QFETCH(int, pixels);
    QFETCH(QChar, digit);
    const QFont font = designFont(QStringLiteral("Tahoma"), pixels);
    const QPointF baseline(pixels, pixels * 2);

    QImage asText = blank(pixels);
    {
        QPainter painter(&asText);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(baseline, QString(digit));
    }
    QImage asOutline = blank(pixels);
    {
        QPainterPath outline;
        outline.addText(baseline, font, QString(digit));
        QPainter painter(&asOutline);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(outline, Qt::black);
    }

    const int left = firstInkColumn(asOutline);
    const int textLeft = firstInkColumn(asText);
    QVERIFY2(left >= 0, "the outline has no ink: no Tahoma here");
    QVERIFY2(textLeft >= 0, "the digit drawn as text has no ink");
    // The stroke at the outline's left edge (the 0's and the 6's bow, the 1's flag, the 5's
    // stem) is at the left edge of the digit drawn as text too, at least half as tall. Hinting
    // may move it a pixel or thin it; a picture cropped on the left leaves only the ends of the
    // curves at its edge. (On the right, hinting alone moves the 4's stem inside its bar.)
    const int outlineStroke = tallestInk(asOutline, left, left + 1);
    const int textStroke = tallestInk(asText, textLeft, textLeft + 2);
    QVERIFY2(2 * textStroke >= outlineStroke,
             qPrintable(QStringLiteral("the stroke at the left edge is %1 px tall drawn as text, "
                                       "%2 px in the outline: the digit's left is cut")
                            .arg(textStroke)
                            .arg(outlineStroke)));
}

QTEST_MAIN(tst_TableDigits)
#include "tst_tabledigits.moc"
