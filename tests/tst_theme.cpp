// The window under a dark desktop theme: it keeps the classic light system colours, so the
// listing, the screen and the engraved captions read exactly as on a light desktop, and a theme
// changed while the program runs changes nothing.

#include "classicpalette.h"
#include "formprobe.h"

#include <QProxyStyle>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

using namespace probe;

namespace {

struct DarkColours {
    QColor window;
    QColor text;
    QColor base;
    QColor tooltipBase;
    QColor light;
    QColor dark;
};

// The style the platform gives the application (Fusion offscreen on Linux, the native one on
// Windows), set once before the first test: a dark theme darkens that style's palette, and the
// light picture every theme must give is drawn with it.
QString &startStyle()
{
    static QString name;
    return name;
}

// A style whose palette is dark, as a dark platform theme makes the application's base palette:
// Qt fills the roles that nobody set from it.
class DarkThemeStyle : public QProxyStyle
{
public:
    explicit DarkThemeStyle(const DarkColours &c)
        : QProxyStyle(QStyleFactory::create(startStyle()))
        , m_colours(c)
    {}

    void polish(QPalette &pal) override
    {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Mid,
                                         QPalette::Midlight, QPalette::Shadow})
            pal.setColor(role, m_colours.window);
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText})
            pal.setColor(role, m_colours.text);
        pal.setColor(QPalette::Base, m_colours.base);
        pal.setColor(QPalette::ToolTipBase, m_colours.tooltipBase);
        pal.setColor(QPalette::Light, m_colours.light);
        pal.setColor(QPalette::Dark, m_colours.dark);
    }
    using QProxyStyle::polish;

private:
    DarkColours m_colours;
};

// Dark desktop themes' colours, as a GTK desktop and a KDE desktop give them.
const DarkColours gtkDark = {QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec),
                             QColor(0x2d, 0x2d, 0x2d), QColor(0x1b, 0x1b, 0x1b),
                             QColor(0x4a, 0x4a, 0x4a), QColor(0x20, 0x20, 0x20)};
const DarkColours kdeDark = {QColor(0x31, 0x36, 0x3b), QColor(0xef, 0xf0, 0xf1),
                             QColor(0x23, 0x26, 0x29), QColor(0x31, 0x36, 0x3b),
                             QColor(0x40, 0x46, 0x4c), QColor(0x1e, 0x21, 0x24)};
// Only the texts turn light, the backgrounds stay: what the design's own colours meet.
const DarkColours lightTextOnly = {QColor(0xef, 0xef, 0xef), QColor(0xdd, 0xdd, 0xdd),
                                   QColor(0xff, 0xff, 0xff), QColor(0xff, 0xff, 0xdc),
                                   QColor(0xff, 0xff, 0xff), QColor(0x9f, 0x9f, 0x9f)};

// The desktop's theme turns dark, and then the program sets its classic colours, as it does at
// its start.
void startUnderDarkTheme(const DarkColours &colours)
{
    QApplication::setStyle(new DarkThemeStyle(colours));
    applyClassicPalette();
}

// A run for N = 5 to its end, and the second tab's text: everything the window writes.
QImage wholeWindow(TForm1 &f)
{
    QImage first = shownImage(&f);
    QTest::mouseClick(f.PageControl1->tabBar(), Qt::LeftButton, {},
                      f.PageControl1->tabBar()->tabRect(1).center());
    QImage second = shownImage(&f);
    QTest::mouseClick(f.PageControl1->tabBar(), Qt::LeftButton, {},
                      f.PageControl1->tabBar()->tabRect(0).center());
    QImage both(first.width(), first.height() * 2, QImage::Format_RGB32);
    both.fill(Qt::black);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            both.setPixel(x, y, first.pixel(x, y));
            both.setPixel(x, y + first.height(), second.pixel(x, y));
        }
    }
    return both;
}

QImage playedWindow()
{
    TForm1 f;
    if (!showActive(f))
        return {};
    if (!play(f, {"Start", "Next=5", "End"}))
        return {};
    return wholeWindow(f);
}

// Where two pictures of the same size differ, as a short text; empty when they are the same.
QString difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (!count)
        return {};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 instead of %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(QColor(b.pixel(first)).name(), QColor(a.pixel(first)).name());
}

// How many pixels of image are darker than grey in every channel: ink of dark text.
int darkInk(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 0x60)
                ++count;
        }
    }
    return count;
}

} // namespace

class tst_Theme : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void darkThemeChangesNothing_data();
    void darkThemeChangesNothing();
    void textsKeepTheirContrast();
    void inputBoxIsLightToo();
    void toolTipsAreBlackOnYellow_data();
    void toolTipsAreBlackOnYellow();

private:
    QImage m_light;
};

void tst_Theme::initTestCase()
{
    startStyle() = QApplication::style()->name();
    // Today's light default, before anything is set: the picture every theme must give.
    m_light = playedWindow();
    QVERIFY(!m_light.isNull());
}

void tst_Theme::cleanup()
{
    QApplication::setStyle(QStyleFactory::create(startStyle()));
    QApplication::setPalette(QPalette());
}

void tst_Theme::darkThemeChangesNothing_data()
{
    QTest::addColumn<DarkColours>("colours");
    QTest::addColumn<bool>("whileRunning"); // the theme turns dark after the start

    QTest::newRow("dark GTK theme at start") << gtkDark << false;
    QTest::newRow("dark KDE colours at start") << kdeDark << false;
    QTest::newRow("light text on the design's backgrounds") << lightTextOnly << false;
    QTest::newRow("theme turns dark while the program runs") << gtkDark << true;
}

void tst_Theme::darkThemeChangesNothing()
{
    QFETCH(DarkColours, colours);
    QFETCH(bool, whileRunning);

    if (whileRunning) {
        applyClassicPalette();
        QApplication::setStyle(new DarkThemeStyle(colours));
    } else {
        // As before the program's own set-up, which gave the application its palette.
        QApplication::setPalette(QPalette());
        QApplication::setStyle(new DarkThemeStyle(colours));
        // The fixture works: left alone, the application's colours are now dark.
        QCOMPARE(QApplication::palette().color(QPalette::WindowText), colours.text);
        applyClassicPalette();
    }
    const QString diff = difference(m_light, playedWindow());
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

// The three places the dark theme made unreadable, read one by one: the listing's lines, the
// screen's text and an engraved caption.
void tst_Theme::textsKeepTheirContrast()
{
    startUnderDarkTheme(gtkDark);
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(play(f, {"Start", "Next=5", "Next"}));

    // Line 1 is black on white; line 9, under the yellow bar, black on yellow.
    const QList<ListingRow> rows = listingRows(f);
    const QImage code = shownImage(f.CodePanel);
    QVERIFY(darkInk(code.copy(rows[0].geometry())) > 50);
    const QImage bar = code.copy(rows[8].geometry());
    QVERIFY(countPixels(bar, QColor(255, 255, 0)) > bar.width() * bar.height() / 2);
    QVERIFY(darkInk(bar) > 50);

    // The screen's text is black on cream.
    const QImage screen = shownImage(f.mOut->viewport());
    QVERIFY(countPixels(screen, QColor(255, 251, 240)) > screen.width() * screen.height() / 2);
    QVERIFY(darkInk(screen) > 100);

    // "Экран:" is engraved: mid grey with white below it on the light button face.
    const QImage caption = shownImage(f.Panel5).copy(f.Label8->geometry());
    QVERIFY(countPixels(caption, QColor(0x9f, 0x9f, 0x9f)) > 20);
    QVERIFY(countPixels(caption, Qt::white) > 10);
    QVERIFY(countPixels(caption, QColor(0xef, 0xef, 0xef)) >
            caption.width() * caption.height() / 2);
}

void tst_Theme::inputBoxIsLightToo()
{
    startUnderDarkTheme(gtkDark);
    TForm1 f;
    QVERIFY(play(f, {"Start"}));
    QPalette seen;
    QImage edit;
    answerInputBox(QStringLiteral("5"), Answer::ClickOk, [&](QInputDialog *box) {
        seen = box->palette();
        edit = shownImage(box->findChild<QLineEdit *>());
    });
    QTest::mouseClick(f.bbNext, Qt::LeftButton);
    QCOMPARE(seen.color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(seen.color(QPalette::Window), QColor(0xef, 0xef, 0xef));
    QVERIFY(!edit.isNull());
    QVERIFY(countPixels(edit, Qt::white) > edit.width() * edit.height() / 2);
}

void tst_Theme::toolTipsAreBlackOnYellow_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("themeText");
    QTest::addColumn<QColor>("themeBase");
    QTest::newRow("a dark theme's tooltips") << QString() << gtkDark.text << gtkDark.tooltipBase;
    QTest::newRow("Windows' grey on white, Windows style")
        << QStringLiteral("Windows") << QColor(0xa6, 0xa6, 0xa6) << QColor(Qt::white);
}

// The platform's theme gives tooltips a palette of their own; the classic black on tooltip
// yellow is what shows, under any style.
void tst_Theme::toolTipsAreBlackOnYellow()
{
    QFETCH(QString, style);
    QFETCH(QColor, themeText);
    QFETCH(QColor, themeBase);

    if (!style.isEmpty())
        QApplication::setStyle(QStyleFactory::create(style));
    QPalette theme = QToolTip::palette();
    theme.setColor(QPalette::ToolTipText, themeText);
    theme.setColor(QPalette::ToolTipBase, themeBase);
    QToolTip::setPalette(theme);
    applyClassicPalette();
    const auto cleanup = qScopeGuard([] { QToolTip::hideText(); });

    TForm1 f;
    QVERIFY(showAndWait(f));
    QToolTip::showText(f.mapToGlobal(f.rect().center()), QStringLiteral("Следующий шаг — F8"), &f);
    QWidget *tip = nullptr;
    TRY_VERIFY((tip = [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits("QTipLabel") && w->isVisible())
                return w;
        }
        return static_cast<QWidget *>(nullptr);
    }()));
    const QImage shown = shownImage(tip);
    const int all = shown.width() * shown.height();
    QVERIFY2(countPixels(shown, QColor(0xff, 0xff, 0xdc)) > all / 2,
             qPrintable(shown.pixelColor(2, 2).name()));
    QVERIFY(darkInk(shown) > 20);
    QCOMPARE(countPixels(shown, themeText), 0);
}

QTEST_MAIN(tst_Theme)
#include "tst_theme.moc"
