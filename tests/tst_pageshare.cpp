// A web page shared by the window's design and the trace table: side by side where the page is
// wide, one above the other where it is tall, the two clear of each other and covering the
// page, the design as large as its part allows, on the pages classrooms and phones have.

#include "design.h"
#include "designscale.h"
#include "pageshare.h"

#include <QTest>

class tst_PageShare : public QObject
{
    Q_OBJECT

private slots:
    void parts_data();
    void parts();
};

void tst_PageShare::parts_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<bool>("sideBySide");
    // The window's area below the page's line of text.
    QTest::newRow("projector 1920 x 1080") << QSize(1920, 1054) << true;
    QTest::newRow("laptop 1366 x 768") << QSize(1366, 650) << true;
    QTest::newRow("tablet landscape") << QSize(1024, 742) << true;
    QTest::newRow("square") << QSize(900, 900) << true;
    QTest::newRow("tablet portrait") << QSize(768, 998) << false;
    QTest::newRow("phone portrait") << QSize(412, 889) << false;
    QTest::newRow("phone landscape") << QSize(915, 386) << true;
    QTest::newRow("a frame's narrow strip") << QSize(300, 1200) << false;
}

void tst_PageShare::parts()
{
    QFETCH(QSize, page);
    QFETCH(bool, sideBySide);
    const PageShare share = sharePage(page, design::client);
    const QRect whole(QPoint(), page);
    QCOMPARE(share.sideBySide, sideBySide);
    QVERIFY(!share.design.intersects(share.table));
    QCOMPARE(share.design.united(share.table), whole);
    // The table across the split from the design, with at least its share of the page.
    if (sideBySide) {
        QCOMPARE(share.table.left(), share.design.right() + 1);
        QCOMPARE(share.table.height(), page.height());
        QVERIFY(share.table.width() >= qRound(page.width() * 0.42));
    } else {
        QCOMPARE(share.table.top(), share.design.bottom() + 1);
        QCOMPARE(share.table.width(), page.width());
        QVERIFY(share.table.height() >= qRound(page.height() * 0.42));
    }
    // The design fitted to its part touches the part's sides across the split: the part is no
    // longer than the design needs, so the table loses nothing to an empty margin.
    const qreal factor = largestFittingFactor(design::client, share.design.size(), 1000);
    const QSize shown = DesignScale{factor}(design::client);
    QVERIFY(shown.width() <= share.design.width() && shown.height() <= share.design.height());
    if (sideBySide)
        QVERIFY2(
            share.design.width() - shown.width() <= 2,
            qPrintable(QStringLiteral("%1 of %2").arg(shown.width()).arg(share.design.width())));
    else
        QVERIFY2(
            share.design.height() - shown.height() <= 2,
            qPrintable(QStringLiteral("%1 of %2").arg(shown.height()).arg(share.design.height())));
}

QTEST_GUILESS_MAIN(tst_PageShare)
#include "tst_pageshare.moc"
