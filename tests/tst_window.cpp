// The window as a user meets it: its fixed size and place, the component tree's geometry and
// fonts, what the first tab shows at start-up, the buttons' glyphs, the engraved captions, the
// second tab's program text, the keyboard focus order, and tab switching during a run.

#include "formprobe.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace probe;

namespace {

const QString tabStrip = QStringLiteral("tab strip");

// A component by its object name; the tab strip has none of its own.
QWidget *component(TForm1 &f, const QString &name)
{
    if (name == tabStrip)
        return f.PageControl1->tabBar();
    if (name == f.objectName())
        return &f;
    return componentNamed(f, name);
}

QString nameOf(TForm1 &f, const QWidget *w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    if (w == f.PageControl1->tabBar())
        return tabStrip;
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The grey of the disc behind a button's symbol; the clock's is lighter than the others.
QColor discGrey(const QString &button)
{
    return button == QLatin1String("bbAuto") ? QColor(112, 112, 112) : QColor(64, 64, 64);
}

// The smallest rectangle holding every pixel of image that is picked; null when none is.
template <typename Pick> QRect boundsOf(const QImage &image, Pick picked)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (picked(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// How many pixels of image are picked.
template <typename Pick> int countWhere(const QImage &image, Pick picked)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (picked(image.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

// Darker than both discs: only a black caption's letters are, where they cover a pixel well.
bool isBlackInk(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) < 0x40;
}

// As dark as the frame of an enabled button or darker; nothing that a disabled button shows on
// top of the style's frame is, as its greyed caption is lighter.
bool isDark(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) <= 0xb0;
}

// How many pixels are dark in shown where the style's own picture of the same button, disabled
// and with neither glyph nor caption, is not: some styles draw a disabled button's frame as
// dark as an enabled one's (Windows' does), Qt's own draws it lighter.
int darkBeyondTheStyle(const QImage &shown, const QPushButton *button)
{
    QPushButton bare;
    bare.setAutoDefault(false);
    bare.setEnabled(false);
    bare.setPalette(button->palette());
    bare.resize(button->size());
    const QImage style = shownImage(&bare);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (isDark(shown.pixel(x, y)) && !isDark(style.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

// Presses Tab (or Shift+Tab) in whatever has the focus, and names what has it next, until the
// focus is back where it started or presses have run out.
QStringList focusTour(TForm1 &f, bool backwards)
{
    QStringList visited;
    QWidget *start = QApplication::focusWidget();
    for (int presses = 0; presses < 20; ++presses) {
        QWidget *from = QApplication::focusWidget();
        if (!from)
            break;
        QTest::keyClick(from, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        visited << nameOf(f, QApplication::focusWidget());
        if (QApplication::focusWidget() == start)
            break;
    }
    return visited;
}

} // namespace

class tst_Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(missingDesignFaces().isEmpty(), qPrintable(missingDesignFaces()));
    }
    void clientAreaIsFixed();
    void resizingChangesNothing_data();
    void resizingChangesNothing();
    void caption();
    void opensCentredOnTheDesktop();
    void firstTabIsShownAtStart();
    void componentGeometry_data();
    void componentGeometry();
    void componentFonts_data();
    void componentFonts();
    void startUpLooksIdle();
    void glyphOnlyOnEnabledButtons_data();
    void glyphOnlyOnEnabledButtons();
    void glyphStandsLeftOfCaption();
    void buttonDrawsWithItsOwnColours();
    void engravedCaptions_data();
    void engravedCaptions();
    void programTextTab();
    void programTextCanBeCopied();
    void programTextCannotBeChanged();
    void focusOrder_data();
    void focusOrder();
    void tabSwitchDuringAutomaticRun();
};

void tst_Window::clientAreaIsFixed()
{
    TForm1 f;
    QCOMPARE(f.size(), QSize(883, 608));
    QCOMPARE(f.minimumSize(), QSize(883, 608));
    QCOMPARE(f.maximumSize(), QSize(883, 608));
    const Qt::WindowFlags flags = f.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
}

void tst_Window::resizingChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("larger") << "larger";
    QTest::newRow("smaller") << "smaller";
    QTest::newRow("new geometry") << "geometry";
}

void tst_Window::resizingChangesNothing()
{
    QFETCH(QString, how);

    TForm1 f;
    QVERIFY(showAndWait(f));
    if (how == QLatin1String("larger"))
        f.resize(1000, 700);
    else if (how == QLatin1String("smaller"))
        f.resize(400, 300);
    else
        f.setGeometry(10, 10, 500, 900);
    QTest::qWait(0);
    QCOMPARE(f.size(), QSize(883, 608));
    QCOMPARE(f.PageControl1->size(), QSize(883, 608));
    QCOMPARE(f.Демонстрация->size(), QSize(875, 580));
}

void tst_Window::caption()
{
    TForm1 f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Циклы с условием. Двоичная запись числа."));
}

// The window as a whole, frame included, stands in the middle of the desktop's free area.
void tst_Window::opensCentredOnTheDesktop()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QRect desk = f.screen()->availableGeometry();
    const QRect window = f.frameGeometry();
    const QString where = QStringLiteral("window at %1,%2 %3x%4, client area at %5,%6, on %7x%8")
                              .arg(window.x())
                              .arg(window.y())
                              .arg(window.width())
                              .arg(window.height())
                              .arg(f.geometry().x())
                              .arg(f.geometry().y())
                              .arg(desk.width())
                              .arg(desk.height());
    // Twice the distance between the centres; centres fall on whole pixels, so 1 is rounding.
    const int dy = (window.top() + window.bottom()) - (desk.top() + desk.bottom());
    QVERIFY2(qAbs(dy) <= 1, qPrintable(where));
    // The headless screen is narrower than the window, and a window placed partly left of it is
    // moved right by its frame width there; across, the window overhangs both sides alike.
    // (Wine reports a frame a pixel narrower than the client area: no frame width to allow.)
    const int dx = (window.left() + window.right()) - (desk.left() + desk.right());
    QVERIFY2(qAbs(dx) <= 1 + qMax(0, window.width() - f.width()), qPrintable(where));
}

void tst_Window::firstTabIsShownAtStart()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QTabBar *tabs = f.PageControl1->tabBar();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Демонстрация"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Скопировать текст программы"));
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(f.Демонстрация->isVisible());
    QVERIFY(!f.TabSheet2->isVisible());
    // The sheets sit below the tab strip, not under it.
    QVERIFY(f.Демонстрация->geometry().top() >= tabs->geometry().bottom());
}

void tst_Window::componentGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    // "exact": the whole rectangle; "size": the size only, wherever the parent puts it; "text":
    // place and height, the width being the caption's own.
    QTest::addColumn<QString>("check");

    const auto row = [](const char *name, const char *parent, QRect geometry,
                        const char *check = "exact") {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(parent) << geometry
                            << QString::fromLatin1(check);
    };
    row("PageControl1", "Form1", QRect(0, 0, 883, 608));
    row("Демонстрация", "PageControl1", QRect(0, 0, 875, 580), "size");
    row("Panel7", "Демонстрация", QRect(0, 0, 875, 27));
    row("Label4", "Panel7", QRect(1, 1, 873, 25));
    row("Panel6", "Демонстрация", QRect(0, 538, 875, 42));
    row("bbStart", "Panel6", QRect(0, 1, 81, 40));
    row("bbNext", "Panel6", QRect(81, 1, 75, 40));
    row("bbStop", "Panel6", QRect(156, 1, 75, 40));
    row("bbAuto", "Panel6", QRect(249, 1, 81, 40));
    row("bbPauseAuto", "Panel6", QRect(330, 1, 81, 40));
    row("Label9", "Panel6", QRect(692, 25, 180, 13));
    row("Panel8", "Демонстрация", QRect(0, 27, 433, 511));
    row("NPanel", "Panel8", QRect(1, 1, 30, 509));
    row("Panel1", "Panel8", QRect(31, 1, 15, 509));
    row("CodePanel", "Panel8", QRect(46, 1, 386, 509));
    row("Panel2", "Демонстрация", QRect(433, 27, 442, 511));
    // Top-aligned inside the bevel with margins 1, 1, 1, 3: one 19-pixel line high.
    row("Label3", "Panel2", QRect(4, 2, 436, 23));
    row("Label2", "Panel2", QRect(11, 27, 0, 29), "text");
    row("z_n", "Panel2", QRect(6, 54, 134, 81));
    row("Label1", "Panel2", QRect(145, 27, 0, 29), "text");
    row("z_a", "Panel2", QRect(140, 54, 134, 81));
    row("Label5", "Panel2", QRect(11, 137, 0, 29), "text");
    row("z_s", "Panel2", QRect(6, 163, 431, 81));
    row("Panel5", "Panel2", QRect(1, 244, 440, 266));
    row("Label8", "Panel5", QRect(3, 1, 436, 23));
    row("mOut", "Panel5", QRect(0, 25, 440, 241));
    row("TabSheet2", "PageControl1", QRect(0, 0, 875, 580), "size");
    row("Memo1", "TabSheet2", QRect(0, 0, 875, 580));
}

void tst_Window::componentGeometry()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, check);

    TForm1 f;
    QVERIFY(showAndWait(f));
    QWidget *w = component(f, name);
    QVERIFY(w);
    QVERIFY(w->parentWidget());
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // Whatever the check, the component lies wholly inside its parent.
    QVERIFY(w->parentWidget()->rect().contains(w->geometry()));

    if (check == QLatin1String("size")) {
        QCOMPARE(w->size(), geometry.size());
    } else if (check == QLatin1String("text")) {
        auto *label = qobject_cast<Label *>(w);
        QVERIFY(label);
        QCOMPARE(w->pos(), geometry.topLeft());
        QCOMPARE(w->height(), geometry.height());
        // Wide enough for its caption, which is not cut.
        QVERIFY(w->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    } else {
        QCOMPARE(w->geometry(), geometry);
    }
}

void tst_Window::componentFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("families"); // any of these will do
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");

    const QStringList tahoma = {QStringLiteral("Tahoma")};
    // Courier New where it exists; Liberation Mono has the same metrics.
    const QStringList courier = {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")};
    QTest::newRow("window") << "Form1" << tahoma << 11 << false;
    QTest::newRow("tab strip") << tabStrip << tahoma << 11 << false;
    QTest::newRow("task line") << "Label4" << tahoma << 11 << false;
    QTest::newRow("credit line") << "Label9" << tahoma << 11 << false;
    QTest::newRow("Start caption") << "bbStart" << tahoma << 11 << false;
    QTest::newRow("Next caption") << "bbNext" << tahoma << 11 << false;
    QTest::newRow("Stop caption") << "bbStop" << tahoma << 11 << false;
    QTest::newRow("Auto caption") << "bbAuto" << tahoma << 11 << false;
    QTest::newRow("Pause caption") << "bbPauseAuto" << tahoma << 11 << false;
    QTest::newRow("memory heading") << "Label3" << tahoma << 19 << false;
    QTest::newRow("screen heading") << "Label8" << tahoma << 19 << false;
    QTest::newRow("N caption") << "Label2" << tahoma << 24 << true;
    QTest::newRow("A caption") << "Label1" << tahoma << 24 << true;
    QTest::newRow("S caption") << "Label5" << tahoma << 24 << true;
    QTest::newRow("cell n") << "z_n" << tahoma << 40 << true;
    QTest::newRow("cell a") << "z_a" << tahoma << 40 << true;
    QTest::newRow("cell s") << "z_s" << tahoma << 40 << true;
    QTest::newRow("screen") << "mOut" << courier << 27 << true;
    QTest::newRow("program text") << "Memo1" << tahoma << 24 << false;
}

void tst_Window::componentFonts()
{
    QFETCH(QString, name);
    QFETCH(QStringList, families);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);

    TForm1 f;
    QWidget *w = component(f, name);
    QVERIFY(w);
    // The face actually used, not merely the one asked for.
    const QFontInfo used(w->font());
    QVERIFY2(families.contains(used.family()), qPrintable(used.family()));
    QCOMPARE(used.pixelSize(), pixelSize);
    QCOMPARE(used.bold(), bold);
    // Everything may show Russian text.
    QVERIFY(QFontDatabase::writingSystems(used.family()).contains(QFontDatabase::Cyrillic));
}

// At start-up: no line highlighted, every cell "?!" on the idle colour, an empty screen.
void tst_Window::startUpLooksIdle()
{
    TForm1 f;
    QVERIFY(showAndWait(f));

    QCOMPARE(countPixels(shownImage(f.Panel8), QColor(255, 255, 0)), 0);

    for (Panel *cell : {f.z_n, f.z_a, f.z_s}) {
        const QImage shown = shownImage(cell);
        QCOMPARE(cell->caption(), QStringLiteral("?!"));
        // Inside the frame, well away from the centred caption.
        QCOMPARE(shown.pixelColor(6, 6), idleColor(f));
        QCOMPARE(shown.pixelColor(6, cell->height() - 7), idleColor(f));
        QVERIFY(countPixels(shown, QColor(128, 0, 0)) > 0);
    }

    QVERIFY(f.mOut->document()->isEmpty());
    const QImage screen = shownImage(f.mOut->viewport());
    QCOMPARE(countPixels(screen, QColor(255, 251, 240)), screen.width() * screen.height());
}

void tst_Window::glyphOnlyOnEnabledButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("started"); // after a click on Start
    QTest::addColumn<bool>("enabled");

    QTest::newRow("Start at start-up") << "bbStart" << false << true;
    QTest::newRow("Next at start-up") << "bbNext" << false << false;
    QTest::newRow("Stop at start-up") << "bbStop" << false << false;
    QTest::newRow("Auto at start-up") << "bbAuto" << false << true;
    QTest::newRow("Pause at start-up") << "bbPauseAuto" << false << false;
    QTest::newRow("Start while stepping") << "bbStart" << true << false;
    QTest::newRow("Next while stepping") << "bbNext" << true << true;
    QTest::newRow("Stop while stepping") << "bbStop" << true << true;
    QTest::newRow("Auto while stepping") << "bbAuto" << true << false;
    QTest::newRow("Pause while stepping") << "bbPauseAuto" << true << true;
}

// An enabled button shows its glyph and a black caption; a disabled one only its greyed
// caption, not even a greyed glyph.
void tst_Window::glyphOnlyOnEnabledButtons()
{
    QFETCH(QString, name);
    QFETCH(bool, started);
    QFETCH(bool, enabled);

    TForm1 f;
    QVERIFY(showAndWait(f));
    if (started)
        f.bbStart->click();
    BitBtn *b = button(f, name.toLatin1().constData());
    QCOMPARE(b->isEnabled(), enabled);

    const QImage shown = shownImage(b);
    const int disc = countPixels(shown, discGrey(name));
    // Inside the button's frame, where only the glyph and the caption are drawn.
    const QImage face = shown.copy(b->rect().adjusted(3, 3, -3, -3));
    if (enabled) {
        // A 24-pixel disc has some 400 pixels, most of them not covered by the symbol.
        QVERIFY2(disc > 150, qPrintable(QString::number(disc)));
        QVERIFY(countWhere(face, isBlackInk) > 0);
    } else {
        QCOMPARE(disc, 0);
        QCOMPARE(darkBeyondTheStyle(shown, b), 0);
        // The greyed caption is there all the same.
        const QColor faceColour = face.pixelColor(2, face.height() / 2);
        QVERIFY(countWhere(face, [&](QRgb p) { return qGray(p) < faceColour.lightness() - 24; }) >
                10);
    }
}

// Glyph and caption are centred together as one group, the glyph on the left.
void tst_Window::glyphStandsLeftOfCaption()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    f.bbStart->click(); // Next, Stop and Pause enabled; Start and Auto are at start-up
    for (const char *name : {"bbNext", "bbStop", "bbPauseAuto"}) {
        BitBtn *b = button(f, name);
        const QImage shown = shownImage(b);
        const QRect caption = boundsOf(shown, isBlackInk);
        QVERIFY(!caption.isNull());
        // The letters' antialiased edges may hit the disc's grey too; the disc is what lies
        // left of them, and it is whole.
        const QRgb disc = discGrey(QString::fromLatin1(name)).rgb();
        const QRect glyph = boundsOf(shown.copy(0, 0, caption.left(), shown.height()),
                                     [disc](QRgb p) { return p == disc; });
        QVERIFY(!glyph.isNull());
        QVERIFY2(glyph.width() >= 20 && glyph.width() <= 24, name);
        QVERIFY2(glyph.height() >= 20 && glyph.height() <= 24, name);
        QVERIFY2(glyph.left() > 3, name);
        // The gap is four pixels from the picture's edge; the disc and the letters' ink lie a
        // pixel or two inside their boxes.
        const int gap = caption.left() - glyph.right() - 1;
        QVERIFY2(gap >= 4 && gap <= 9, qPrintable(QString::number(gap)));
        const int groupMiddle = glyph.left() + caption.right();
        QVERIFY2(qAbs(groupMiddle - (b->width() - 1)) <= 4,
                 qPrintable(QStringLiteral("%1: group from %2 to %3 on a width of %4")
                                .arg(QLatin1String(name))
                                .arg(glyph.left())
                                .arg(caption.right())
                                .arg(b->width())));
        // Vertically the disc stands in the middle.
        QVERIFY2(qAbs(glyph.top() + glyph.bottom() - (b->height() - 1)) <= 2, name);
    }
}

// Buttons with the same colours draw with one palette, so that what the style has drawn for one
// serves the others; a button given colours of its own draws with them, and with the window's
// again once they are taken back.
void tst_Window::buttonDrawsWithItsOwnColours()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const auto reddish = [](const QImage &image) {
        return countPixelsWhere(
            image, [](QColor c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; });
    };
    QCOMPARE(reddish(shownImage(f.bbAuto)), 0);

    const QPalette windows = f.bbAuto->palette();
    QPalette red = windows;
    red.setColor(QPalette::ButtonText, QColor(200, 0, 0));
    f.bbAuto->setPalette(red);
    QVERIFY(reddish(shownImage(f.bbAuto)) > 10); // its caption
    QCOMPARE(reddish(shownImage(f.bbStart)), 0);

    f.bbAuto->setPalette(windows);
    QCOMPARE(reddish(shownImage(f.bbAuto)), 0);
}

void tst_Window::engravedCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("memory heading") << "Label3";
    QTest::newRow("N caption") << "Label2";
    QTest::newRow("A caption") << "Label1";
    QTest::newRow("S caption") << "Label5";
    QTest::newRow("screen heading") << "Label8";
}

// The disabled look: the text in the 3-D shadow colour, with a copy in the 3-D highlight colour
// one pixel right and below; never in the font's own colour.
void tst_Window::engravedCaptions()
{
    QFETCH(QString, name);

    TForm1 f;
    QVERIFY(showAndWait(f));
    auto *label = f.findChild<Label *>(name);
    QVERIFY(label);
    QVERIFY(!label->isEnabled());

    // The label paints no background, so look at it on its parent.
    const QImage shown = shownImage(label->parentWidget()).copy(label->geometry());
    const QPalette &pal = label->palette();
    const QColor dark = pal.color(QPalette::Active, QPalette::Dark);
    const QColor light = pal.color(QPalette::Active, QPalette::Light);
    QVERIFY(countPixels(shown, dark) > 0);
    QVERIFY(countPixels(shown, light) > 0);
    QCOMPARE(countPixels(shown, pal.color(QPalette::Active, QPalette::WindowText)), 0);

    // Where the dark text ends towards the lower right, its light copy shows.
    int shifted = 0;
    for (int y = 0; y + 1 < shown.height(); ++y) {
        for (int x = 0; x + 1 < shown.width(); ++x) {
            if (shown.pixel(x, y) == dark.rgb() && shown.pixel(x + 1, y + 1) == light.rgb())
                ++shifted;
        }
    }
    QVERIFY2(shifted > 0, qPrintable(name));
    // The copy is no mere outline: nothing light stands up or left of dark text.
    int wrongWay = 0;
    for (int y = 1; y < shown.height(); ++y) {
        for (int x = 1; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == dark.rgb() && shown.pixel(x - 1, y - 1) == light.rgb() &&
                shown.pixel(x + 1, y + 1) != light.rgb())
                ++wrongWay;
        }
    }
    QVERIFY2(wrongWay < shifted,
             qPrintable(QStringLiteral("%1 against %2").arg(wrongWay).arg(shifted)));
}

// The second tab holds the listing, line by line, in a read-only box with both scroll bars.
void tst_Window::programTextTab()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QVERIFY(!f.Memo1); // built when its tab is first shown
    QTest::mouseClick(f.PageControl1->tabBar(), Qt::LeftButton, {},
                      f.PageControl1->tabBar()->tabRect(1).center());
    QCOMPARE(f.PageControl1->currentIndex(), 1);
    QVERIFY(f.Memo1->isVisible());
    QVERIFY(!f.Демонстрация->isVisible());

    QCOMPARE(f.Memo1->toPlainText().split(QLatin1Char('\n')), listing);
    QVERIFY(f.Memo1->isReadOnly());
    QVERIFY(f.Memo1->horizontalScrollBar()->isVisible());
    QVERIFY(f.Memo1->verticalScrollBar()->isVisible());
    // The text is drawn, in the window-text colour.
    const QImage shown = shownImage(f.Memo1->viewport());
    QVERIFY(countPixels(shown, f.Memo1->palette().color(QPalette::Text)) > 0);
}

void tst_Window::programTextCanBeCopied()
{
    TForm1 f;
    QApplication::clipboard()->clear();
    f.builtMemo1()->selectAll();
    const QString selected = f.Memo1->textCursor().selectedText();
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.split(QChar::ParagraphSeparator), listing);
    f.Memo1->copy();
    QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')), listing);
}

void tst_Window::programTextCannotBeChanged()
{
    TForm1 f;
    QVERIFY(showActive(f));
    f.PageControl1->setCurrentIndex(1);
    f.Memo1->setFocus();
    const QString before = f.Memo1->toPlainText();

    tryToEdit(f.Memo1, QStringLiteral("typed"));
    QCOMPARE(f.Memo1->toPlainText(), before);
}

void tst_Window::focusOrder_data()
{
    QTest::addColumn<bool>("stepping"); // after a click on Start
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("tour");

    const QString tabs = tabStrip;
    QTest::newRow("Tab at start-up")
        << false << false << QStringList{"mOut", "bbStart", "bbAuto", tabs};
    QTest::newRow("Shift+Tab at start-up")
        << false << true << QStringList{"bbAuto", "bbStart", "mOut", tabs};
    QTest::newRow("Tab while stepping")
        << true << false << QStringList{"mOut", "bbNext", "bbStop", "bbPauseAuto", tabs};
    QTest::newRow("Shift+Tab while stepping")
        << true << true << QStringList{"bbPauseAuto", "bbStop", "bbNext", "mOut", tabs};
}

// From the tab strip the Tab key visits the screen and then the enabled buttons left to right;
// nothing else on the first tab takes the focus.
void tst_Window::focusOrder()
{
    QFETCH(bool, stepping);
    QFETCH(bool, backwards);
    QFETCH(QStringList, tour);

    TForm1 f;
    QVERIFY(showActive(f));
    if (stepping)
        f.bbStart->click();

    f.PageControl1->tabBar()->setFocus(Qt::TabFocusReason);
    QCOMPARE(nameOf(f, QApplication::focusWidget()), tabStrip);
    QCOMPARE(focusTour(f, backwards), tour);
}

// Showing the second tab during an automatic run neither stops nor disturbs it, and the ticks
// go on while it is shown.
void tst_Window::tabSwitchDuringAutomaticRun()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    QTabBar *tabs = f.PageControl1->tabBar();

    f.bbAuto->click();
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(highlightedLine(f), 7);
    const QStringList promptOnly = {screenPrompt};
    QCOMPARE(screenLines(f), promptOnly);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(f.PageControl1->currentIndex(), 1);
    QVERIFY(f.Timer1->isActive());
    QVERIFY(TForm1Probe::isAuto(f));
    QCOMPARE(TForm1Probe::nextStep(f), 1);
    QCOMPARE(highlightedLine(f), 7);
    QCOMPARE(enabledButtons(f), QStringLiteral("Stop Pause"));
    QCOMPARE(screenLines(f), promptOnly);

    // The next tick comes while the second tab is shown, and reads N.
    BoxAnswer answer(QStringLiteral("3"));
    TRY_COMPARE_WITH_TIMEOUT(TForm1Probe::nextStep(f), 2, 5000);
    QCOMPARE(f.PageControl1->currentIndex(), 1);
    QCOMPARE(highlightedLine(f), 8);
    QCOMPARE(screenLines(f), QStringList{QStringLiteral("Введите N: 3")});
    QVERIFY(f.Timer1->isActive());

    // Back on the first tab the run goes on from where it stands.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCOMPARE(f.PageControl1->currentIndex(), 0);
    QVERIFY(f.Timer1->isActive());
    QCOMPARE(highlightedLine(f), 8);
    TRY_COMPARE_WITH_TIMEOUT(TForm1Probe::nextStep(f), 30, 5000);
    QCOMPARE(highlightedLine(f), 9);
    QCOMPARE(f.z_s->caption(), QString());
    f.bbStop->click();
}

QTEST_MAIN(tst_Window)
#include "tst_window.moc"
