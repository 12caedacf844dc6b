// Where a second, third... start of the program puts its window: a title bar's height down and
// right of the one before, wrapping round before it leaves the screen. (The places themselves
// come from the session bus; tst_x11_second_start starts the real program several times.)

#include "placement.h"

#include <QRect>
#include <QTest>

class tst_OtherInstances : public QObject
{
    Q_OBJECT

private slots:
    void offsets_data();
    void offsets();
};

void tst_OtherInstances::offsets_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("offset");

    // The window with its frame, 885 x 638, centred on each screen.
    const QRect fullHd(0, 0, 1920, 1040);
    const QRect small(0, 0, 1024, 740);
    const QRect tight(0, 0, 885, 638);
    const QRect secondScreen(1920, 0, 1280, 1024);

    QTest::newRow("the first instance stays centred") << 0 << fullHd << QPoint(0, 0);
    QTest::newRow("the second one step down and right") << 1 << fullHd << QPoint(32, 32);
    QTest::newRow("the third two steps") << 2 << fullHd << QPoint(64, 64);
    QTest::newRow("on a small screen, as far as it fits") << 1 << small << QPoint(32, 32);
    QTest::newRow("on a small screen, round again when it no longer fits")
        << 2 << small << QPoint(0, 0);
    QTest::newRow("on a small screen, the next after that") << 3 << small << QPoint(32, 32);
    QTest::newRow("no room at all: on top, as the only way to stay whole")
        << 2 << tight << QPoint(0, 0);
    QTest::newRow("on a screen to the right of another") << 1 << secondScreen << QPoint(32, 32);
}

void tst_OtherInstances::offsets()
{
    QFETCH(int, place);
    QFETCH(QRect, available);
    QFETCH(QPoint, offset);

    QRect frame(QPoint(), QSize(885, 638));
    frame.moveCenter(available.center());
    const QPoint got = offsetForPlace(place, frame, available);
    QCOMPARE(got, offset);
    QVERIFY(available.contains(frame.translated(got)));
}

QTEST_GUILESS_MAIN(tst_OtherInstances)
#include "tst_otherinstances.moc"
