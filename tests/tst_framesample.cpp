// A style's frame drawn from its picture on a small square: the same pixels as the style draws,
// or nothing drawn and the style left to draw it.

#include "formprobe.h"
#include "framesample.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>

namespace {

const QColor behind(90, 140, 60); // under the frame, so that a see-through pixel shows

enum class Colours { Window, Dark, Disabled };

QPalette paletteFor(Colours colours)
{
    QPalette palette = QApplication::palette();
    if (colours == Colours::Dark) {
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        palette.setColor(QPalette::Button, QColor(60, 60, 66));
        palette.setColor(QPalette::Light, QColor(90, 90, 90));
        palette.setColor(QPalette::Dark, QColor(20, 20, 20));
        palette.setColor(QPalette::Shadow, Qt::black);
    }
    return palette;
}

struct Drawn {
    QImage image;
    bool sampled = false;
};

// The frame on a picture of the frame's size plus a margin, over the colour behind, by the
// style itself or from the sample.
Drawn draw(const QStyle *style, QStyle::PrimitiveElement element, QSize size, Colours colours,
           const QRegion &holes, bool fromSample)
{
    QStyleOptionTabWidgetFrame option;
    option.rect = QRect(QPoint(3, 5), size);
    option.palette = paletteFor(colours);
    option.state = colours == Colours::Disabled ? QStyle::State_None : QStyle::State_Enabled;
    option.shape = QTabBar::RoundedNorth;
    option.tabBarSize = QSize(200, 21);
    option.tabBarRect = QRect(2, 0, 200, 21);
    option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth);

    Drawn drawn;
    drawn.image = QImage(size + QSize(9, 11), QImage::Format_RGB32);
    drawn.image.fill(behind);
    QPainter p(&drawn.image);
    // Holes in what is painted, as a widget's opaque children make them.
    const QRegion exposed = QRegion(drawn.image.rect()) - holes;
    p.setClipRegion(exposed);
    if (fromSample)
        drawn.sampled = drawFrameFromSample(p, exposed, style, element, option, nullptr);
    if (!drawn.sampled)
        style->drawPrimitive(element, &option, &p, nullptr);
    return drawn;
}

} // namespace

Q_DECLARE_METATYPE(Colours)

class tst_FrameSample : public QObject
{
    Q_OBJECT

private slots:
    void samePixelsAsTheStyle_data();
    void samePixelsAsTheStyle();
    void refusesWhatItCannotRepeat();
    void windowsPaneAsTheStyleDrawsIt();
};

void tst_FrameSample::samePixelsAsTheStyle_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<int>("element");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Colours>("colours");
    QTest::addColumn<QRegion>("holes");
    // Whether the frame must be drawn from its sample: the window's pane must, or the saving
    // is gone unseen.
    QTest::addColumn<bool>("mustSample");

    const int pane = QStyle::PE_FrameTabWidget;
    QTest::newRow("Fusion pane at the window's size")
        << "Fusion" << pane << QSize(883, 586) << Colours::Window << QRegion() << true;
    QTest::newRow("Fusion pane at 150 %")
        << "Fusion" << pane << QSize(1325, 879) << Colours::Window << QRegion() << true;
    QTest::newRow("Fusion pane one pixel wider than its corners")
        << "Fusion" << pane << QSize(13, 13) << Colours::Window << QRegion() << true;
    QTest::newRow("Fusion pane, wide and low")
        << "Fusion" << pane << QSize(400, 14) << Colours::Window << QRegion() << true;
    QTest::newRow("Fusion pane in dark colours")
        << "Fusion" << pane << QSize(883, 586) << Colours::Dark << QRegion() << true;
    QTest::newRow("Fusion pane disabled")
        << "Fusion" << pane << QSize(883, 586) << Colours::Disabled << QRegion() << true;
    const QRegion children =
        QRegion(40, 30, 200, 150) + QRegion(0, 250, 120, 60) + QRegion(600, 560, 400, 100);
    QTest::newRow("Fusion pane around opaque children")
        << "Fusion" << pane << QSize(883, 586) << Colours::Window << children << true;
    QTest::newRow("Windows pane") << "Windows" << pane << QSize(883, 586) << Colours::Window
                                  << QRegion() << false;
    QTest::newRow("Fusion plain frame") << "Fusion" << int(QStyle::PE_Frame) << QSize(300, 200)
                                        << Colours::Window << QRegion() << false;
    QTest::newRow("Fusion button's bevel, rounded and shaded")
        << "Fusion" << int(QStyle::PE_PanelButtonCommand) << QSize(75, 25) << Colours::Window
        << QRegion() << false;
}

void tst_FrameSample::samePixelsAsTheStyle()
{
    QFETCH(QString, styleName);
    QFETCH(int, element);
    QFETCH(QSize, size);
    QFETCH(Colours, colours);
    QFETCH(QRegion, holes);
    QFETCH(bool, mustSample);

    const std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
    if (!style)
        QSKIP("This Qt has no such style");
    const auto primitive = QStyle::PrimitiveElement(element);
    const Drawn byStyle = draw(style.get(), primitive, size, colours, holes, false);
    const Drawn fromSample = draw(style.get(), primitive, size, colours, holes, true);
    if (mustSample)
        QVERIFY(fromSample.sampled);
    QCOMPARE(fromSample.image, byStyle.image);
}

void tst_FrameSample::refusesWhatItCannotRepeat()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyleOptionTabWidgetFrame option;
    option.palette = QApplication::palette();
    option.state = QStyle::State_Enabled;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(behind);
    const QImage untouched = image;
    QPainter p(&image);

    // No room for its corners.
    option.rect = QRect(0, 0, 12, 200);
    QVERIFY(!drawFrameFromSample(p, image.rect(), fusion.get(), QStyle::PE_FrameTabWidget, option,
                                 nullptr));
    option.rect = QRect(0, 0, 200, 12);
    QVERIFY(!drawFrameFromSample(p, image.rect(), fusion.get(), QStyle::PE_FrameTabWidget, option,
                                 nullptr));
    // Another style may draw its frames from pictures stretched to the frame's size.
    option.rect = QRect(0, 0, 150, 100);
    const std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(!drawFrameFromSample(p, image.rect(), windows.get(), QStyle::PE_FrameTabWidget, option,
                                 nullptr));
    // A scaled painter would stretch the style's one-pixel lines.
    option.rect = QRect(0, 0, 150, 100);
    p.scale(2, 2);
    QVERIFY(!drawFrameFromSample(p, image.rect(), fusion.get(), QStyle::PE_FrameTabWidget, option,
                                 nullptr));
    p.end();
    QCOMPARE(image, untouched);
    // The caller's option comes back as it was.
    QCOMPARE(option.rect, QRect(0, 0, 150, 100));
}

// The window's pane where no sheet and no tab covers it, against the style's own drawing of
// the same pane on the window's background.
void tst_FrameSample::windowsPaneAsTheStyleDrawsIt()
{
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PageControl *pages = form.PageControl1;
    const QImage shown = pages->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage expected(pages->size(), QImage::Format_RGB32);
    expected.fill(form.palette().color(QPalette::Button));
    {
        QPainter p(&expected);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(pages);
        const int top = pages->tabBar()->geometry().bottom() + 1 - 2;
        option.rect = QRect(0, top, pages->width(), pages->height() - top);
        option.shape = QTabBar::RoundedNorth;
        option.tabBarSize = pages->tabBar()->size();
        option.tabBarRect = pages->tabBar()->geometry();
        option.lineWidth =
            pages->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, pages);
        pages->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &p, pages);
    }

    QList<QRect> covered;
    for (QWidget *child : pages->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            covered << child->geometry();
    }
    int compared = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at(x, y);
            if (std::any_of(covered.cbegin(), covered.cend(),
                            [at](const QRect &r) { return r.contains(at); }))
                continue;
            ++compared;
            if (shown.pixel(at) != expected.pixel(at)) {
                QFAIL(qPrintable(QStringLiteral("pane pixel at %1,%2 is %3, the style draws %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(shown.pixel(at), 8, 16)
                                     .arg(expected.pixel(at), 8, 16)));
            }
        }
    }
    // The frame's four sides and the band under the tabs, not an empty comparison.
    QVERIFY(compared > 2 * pages->height());
}

QTEST_MAIN(tst_FrameSample)
#include "tst_framesample.moc"
