#include "glyphs.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QTest>

#include <cstdlib>

Q_DECLARE_METATYPE(Glyph)

namespace {

const QRgb magenta = qRgb(255, 0, 255);

bool isMagenta(QRgb pixel)
{
    return (pixel & RGB_MASK) == (magenta & RGB_MASK);
}

// A shade between black and white: what a white symbol antialiased over a grey disc may give.
// A pixel blended with the magenta background is far from neutral.
bool isNeutral(QRgb pixel)
{
    return std::abs(qRed(pixel) - qGreen(pixel)) <= 8 &&
           std::abs(qGreen(pixel) - qBlue(pixel)) <= 8;
}

bool isSymbolWhite(QRgb pixel)
{
    return qRed(pixel) >= 200 && qGreen(pixel) >= 200 && qBlue(pixel) >= 200;
}

// The disc's colour is the one that covers most of the picture apart from the background.
QRgb discColour(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!isMagenta(pixel)) {
                ++counts[pixel];
            }
        }
    }
    QRgb best = magenta;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    return best;
}

QString describe(QPoint at, QRgb pixel)
{
    return QStringLiteral("pixel (%1, %2) is %3").arg(at.x()).arg(at.y()).arg(QColor(pixel).name());
}

void addGlyphColumn()
{
    QTest::addColumn<Glyph>("glyph");
}

void addEveryGlyph()
{
    addGlyphColumn();
    QTest::newRow("start") << Glyph::Start;
    QTest::newRow("next") << Glyph::Next;
    QTest::newRow("stop") << Glyph::Stop;
    QTest::newRow("auto") << Glyph::Auto;
    QTest::newRow("pause") << Glyph::Pause;
}

} // namespace

class TestGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void bitmapIs24BitOnMagenta_data() { addEveryGlyph(); }
    void bitmapIs24BitOnMagenta();
    void pixmapIsTransparentExactlyWhereMagenta_data() { addEveryGlyph(); }
    void pixmapIsTransparentExactlyWhereMagenta();
    void containsOnlyGreysAndMagenta_data() { addEveryGlyph(); }
    void containsOnlyGreysAndMagenta();
    void discEdgeIsNotBlendedWithBackground_data() { addEveryGlyph(); }
    void discEdgeIsNotBlendedWithBackground();
    void discIsCentred_data() { addEveryGlyph(); }
    void discIsCentred();
    void symbolIsWhiteOnDarkGreyDisc_data();
    void symbolIsWhiteOnDarkGreyDisc();
    void arrowsPointRight_data();
    void arrowsPointRight();
    void clockDiscIsLighterThanTheOthers_data();
    void clockDiscIsLighterThanTheOthers();
    void everyGlyphHasItsOwnPicture();
    void glyphsKeepTheirPictures_data();
    void glyphsKeepTheirPictures();
};

void TestGlyphs::bitmapIs24BitOnMagenta()
{
    QFETCH(Glyph, glyph);
    const QImage image = glyphBitmap(glyph);

    QCOMPARE(image.size(), QSize(24, 24));
    QCOMPARE(image.format(), QImage::Format_RGB888);
    for (const QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 23), QPoint(23, 23)}) {
        QCOMPARE(QColor(image.pixel(corner)), QColor(magenta));
    }
}

void TestGlyphs::pixmapIsTransparentExactlyWhereMagenta()
{
    QFETCH(Glyph, glyph);
    const QImage bitmap = glyphBitmap(glyph);
    const QPixmap pixmap = glyphPixmap(glyph);

    QCOMPARE(pixmap.size(), QSize(24, 24));
    QVERIFY(pixmap.hasAlphaChannel());
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const QRgb source = bitmap.pixel(x, y);
            const QRgb shown = image.pixel(x, y);
            if (isMagenta(source)) {
                QVERIFY2(qAlpha(shown) == 0, qPrintable(describe({x, y}, shown)));
            } else {
                QVERIFY2(qAlpha(shown) == 255, qPrintable(describe({x, y}, shown)));
                QCOMPARE(QColor(shown), QColor(source));
            }
        }
    }
}

void TestGlyphs::containsOnlyGreysAndMagenta()
{
    QFETCH(Glyph, glyph);
    const QImage image = glyphBitmap(glyph);

    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (isMagenta(pixel)) {
                continue;
            }
            QVERIFY2(isNeutral(pixel), qPrintable(describe({x, y}, pixel)));
            QVERIFY2((pixel & RGB_MASK) != 0, qPrintable(describe({x, y}, pixel) + " (black)"));
        }
    }
}

void TestGlyphs::discEdgeIsNotBlendedWithBackground()
{
    QFETCH(Glyph, glyph);
    const QImage image = glyphBitmap(glyph);
    const QRgb disc = discColour(image);

    // Antialiasing the rim against magenta, or against anything, leaves a ring of other shades
    // that would show as a fringe round the transparent background.
    auto isBackground = [&](int x, int y) {
        return x < 0 || y < 0 || x >= 24 || y >= 24 || isMagenta(image.pixel(x, y));
    };
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            if (isBackground(x, y)) {
                continue;
            }
            if (isBackground(x - 1, y) || isBackground(x + 1, y) || isBackground(x, y - 1) ||
                isBackground(x, y + 1)) {
                QVERIFY2(image.pixel(x, y) == disc,
                         qPrintable(describe({x, y}, image.pixel(x, y))));
            }
        }
    }
}

void TestGlyphs::discIsCentred()
{
    QFETCH(Glyph, glyph);
    const QImage image = glyphBitmap(glyph);

    // A hard-edged circle is easily drawn a pixel too wide on one side; on the button it would
    // look lopsided.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool background = isMagenta(image.pixel(x, y));
            QVERIFY2(background == isMagenta(image.pixel(23 - x, y)),
                     qPrintable(describe({x, y}, image.pixel(x, y))));
            QVERIFY2(background == isMagenta(image.pixel(x, 23 - y)),
                     qPrintable(describe({x, y}, image.pixel(x, y))));
            QVERIFY2(background == isMagenta(image.pixel(y, x)),
                     qPrintable(describe({x, y}, image.pixel(x, y))));
        }
    }
    // ... and it fills the picture but for a margin, rather than being a dot in the middle.
    QVERIFY(!isMagenta(image.pixel(12, 1)));
    QVERIFY(!isMagenta(image.pixel(1, 12)));
}

void TestGlyphs::symbolIsWhiteOnDarkGreyDisc_data()
{
    addGlyphColumn();
    QTest::addColumn<QList<QPoint>>("white");
    QTest::addColumn<QList<QPoint>>("disc");

    // Points inside the symbol, and points of the disc that a different shape would cover.
    QTest::newRow("start: triangle")
        << Glyph::Start << QList<QPoint>{{12, 12}, {10, 8}, {10, 16}, {16, 12}}
        << QList<QPoint>{{6, 12}, {16, 7}, {16, 17}, {20, 12}};
    QTest::newRow("next: chevron")
        << Glyph::Next << QList<QPoint>{{9, 6}, {14, 11}, {14, 12}, {9, 17}}
        << QList<QPoint>{{10, 12}, {6, 12}, {18, 12}, {15, 7}, {15, 17}};
    QTest::newRow("stop: square") << Glyph::Stop
                                  << QList<QPoint>{{12, 12}, {7, 7}, {16, 7}, {7, 16}, {16, 16}}
                                  << QList<QPoint>{{6, 12}, {17, 12}, {12, 6}, {12, 17}};
    QTest::newRow("auto: clock face with hands at three")
        << Glyph::Auto << QList<QPoint>{{11, 4}, {4, 11}, {19, 12}, {12, 19}, {12, 8}, {15, 12}}
        << QList<QPoint>{{8, 12}, {12, 16}, {9, 9}, {15, 15}, {8, 15}};
    QTest::newRow("pause: two bars")
        << Glyph::Pause << QList<QPoint>{{8, 12}, {15, 12}, {8, 6}, {15, 17}}
        << QList<QPoint>{{11, 12}, {12, 12}, {12, 8}, {5, 12}, {18, 12}, {8, 19}};
}

void TestGlyphs::symbolIsWhiteOnDarkGreyDisc()
{
    QFETCH(Glyph, glyph);
    QFETCH(QList<QPoint>, white);
    QFETCH(QList<QPoint>, disc);
    const QImage image = glyphBitmap(glyph);
    const QRgb discRgb = discColour(image);

    QVERIFY2(qGray(discRgb) <= 128, qPrintable(QColor(discRgb).name()));
    for (const QPoint at : white) {
        QCOMPARE(QColor(image.pixel(at)), QColor(Qt::white));
    }
    for (const QPoint at : disc) {
        QCOMPARE(QColor(image.pixel(at)), QColor(discRgb));
    }
}

void TestGlyphs::arrowsPointRight_data()
{
    addGlyphColumn();
    QTest::newRow("start: triangle") << Glyph::Start;
    QTest::newRow("next: chevron") << Glyph::Next;
}

void TestGlyphs::arrowsPointRight()
{
    QFETCH(Glyph, glyph);
    const QImage image = glyphBitmap(glyph);

    // A right-pointing triangle or chevron is tall at its left end and comes to a tip at its
    // right; mirrored, it would point back.
    auto whiteSpan = [&](int x) {
        int top = 24, bottom = -1;
        for (int y = 0; y < 24; ++y) {
            if (isSymbolWhite(image.pixel(x, y))) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
        return bottom - top + 1;
    };
    int left = 24, right = -1;
    for (int x = 0; x < 24; ++x) {
        if (whiteSpan(x) > 0) {
            left = qMin(left, x);
            right = qMax(right, x);
        }
    }
    QVERIFY(left < right);
    QCOMPARE_GT(whiteSpan(left), 8);
    QCOMPARE_LT(whiteSpan(right), 4);
}

void TestGlyphs::clockDiscIsLighterThanTheOthers_data()
{
    addGlyphColumn();
    QTest::newRow("start") << Glyph::Start;
    QTest::newRow("next") << Glyph::Next;
    QTest::newRow("stop") << Glyph::Stop;
    QTest::newRow("pause") << Glyph::Pause;
}

void TestGlyphs::clockDiscIsLighterThanTheOthers()
{
    QFETCH(Glyph, glyph);
    const QRgb clock = discColour(glyphBitmap(Glyph::Auto));
    const QRgb other = discColour(glyphBitmap(glyph));

    QCOMPARE_GT(qGray(clock), qGray(other));
}

void TestGlyphs::everyGlyphHasItsOwnPicture()
{
    const QList<Glyph> all{Glyph::Start, Glyph::Next, Glyph::Stop, Glyph::Auto, Glyph::Pause};
    for (qsizetype i = 0; i < all.size(); ++i) {
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            QVERIFY2(glyphBitmap(all[i]) != glyphBitmap(all[j]),
                     qPrintable(QStringLiteral("glyphs %1 and %2 are the same").arg(i).arg(j)));
        }
    }
}

void TestGlyphs::glyphsKeepTheirPictures_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<int>("size"); // 24: the 24-bit picture on magenta; else the icon's
    const std::pair<const char *, Glyph> glyphs[] = {{"start", Glyph::Start},
                                                     {"next", Glyph::Next},
                                                     {"stop", Glyph::Stop},
                                                     {"auto", Glyph::Auto},
                                                     {"pause", Glyph::Pause}};
    for (const auto &[name, glyph] : glyphs) {
        for (int size : {24, 30, 48})
            QTest::addRow("%s, %d px", name, size) << glyph << size;
    }
}

// Each glyph, at its design size and drawn afresh for a zoomed button, is the picture it was
// when it was made (tests/glyphs), pixel for pixel.
void TestGlyphs::glyphsKeepTheirPictures()
{
    QFETCH(Glyph, glyph);
    QFETCH(int, size);

    const QString name =
        QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(','), 0, 0);
    const QImage picture(QStringLiteral(":/glyphs/%1-%2.png").arg(name).arg(size));
    QVERIFY(!picture.isNull());
    if (size == 24) {
        QCOMPARE(glyphBitmap(glyph).convertToFormat(QImage::Format_RGB32),
                 picture.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(glyphPixmap(glyph).toImage().convertToFormat(QImage::Format_ARGB32),
                 glyphIcon(glyph)
                     .pixmap(QSize(24, 24), 1.0)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32));
    } else {
        QCOMPARE(glyphIcon(glyph)
                     .pixmap(QSize(size, size), 1.0)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32),
                 picture.convertToFormat(QImage::Format_ARGB32));
    }
}

QTEST_MAIN(TestGlyphs)
#include "tst_glyphs.moc"
