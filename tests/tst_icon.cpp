// The window's icon: the pictures the package installs for the desktop (packaging/icons), the
// sizes a title bar, a small list and a task switcher ask for, pixel for pixel.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QResource>
#include <QTest>

class tst_Icon : public QObject
{
    Q_OBJECT

private slots:
    void iconIsTheInstalledPictures_data();
    void iconIsTheInstalledPictures();
    void iconHasTheSmallSizesOnly();
};

void tst_Icon::iconIsTheInstalledPictures_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("title bar and small lists, 16 px") << 16;
    QTest::newRow("title bar, 32 px") << 32;
    QTest::newRow("task switcher, 64 px") << 64;
}

void tst_Icon::iconIsTheInstalledPictures()
{
    QFETCH(int, size);
    const QImage installed(QStringLiteral(":/installed/%1x%1/apps/loopdemo.png").arg(size));
    QVERIFY(!installed.isNull());
    QCOMPARE(installed.size(), QSize(size, size));

    // The pixels kept for the window, exactly: colour and alpha as the PNG has them.
    const QResource raw(QStringLiteral(":/icons/loopdemo-%1.rgba").arg(size));
    QVERIFY(raw.isValid());
    QCOMPARE(raw.compressionAlgorithm(), QResource::NoCompression);
    const QImage kept(raw.data(), size, size, size * 4, QImage::Format_RGBA8888);
    QCOMPARE(kept.size(), QSize(size, size));
    QCOMPARE(kept.convertToFormat(QImage::Format_ARGB32),
             installed.convertToFormat(QImage::Format_ARGB32));

    // And what the window hands the window system at that size.
    const QImage shown = QApplication::windowIcon()
                             .pixmap(QSize(size, size), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, installed.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Every size the icon holds is sent to the window system at start: only the three small ones.
// (The 16 pixel one is drawn for its size: scaled down from 32, the digits were a smear.)
void tst_Icon::iconHasTheSmallSizesOnly()
{
    QCOMPARE(QApplication::windowIcon().availableSizes(),
             QList<QSize>({{16, 16}, {32, 32}, {64, 64}}));
}

QTEST_MAIN(tst_Icon)
#include "tst_icon.moc"
