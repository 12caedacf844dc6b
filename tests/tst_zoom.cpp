// The window zoomed for a classroom: the zoom keys and Ctrl+wheel, the steps that fit the
// screen, the design's geometry and fonts at each factor, a run that goes on across a zoom,
// full screen, and the start on a screen too small for the window.

#include "fonts.h"
#include "formprobe.h"
#include "glyphs.h"

#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

using namespace probe;

namespace {

// The design's rectangle at a factor: its edges scaled and rounded.
QRect scaledRect(const QRect &r, qreal f)
{
    const int left = qRound(r.left() * f);
    const int top = qRound(r.top() * f);
    return QRect(left, top, qRound((r.left() + r.width()) * f) - left,
                 qRound((r.top() + r.height()) * f) - top);
}

// A window shown, active (the zoom keys are the window's), with its zoom at start.
struct ShownForm {
    TForm1 f;
    bool ready() { return showActive(f); }
    // The input box takes the activation with it when it closes.
    bool reactivate() { return activate(f); }
};

void press(TForm1 &f, QKeyCombination key, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(&f, key.key(), key.keyboardModifiers());
}

// Ctrl+Plus as often as it takes from 100 % to the given step.
int pressesFor(int percent)
{
    return int(QList<int>{100, 125, 150, 175, 200, 250, 300}.indexOf(percent));
}

int inkHeight(const QImage &image, QRgb ink)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == ink) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

class tst_Zoom : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void stepsThatDoNotFitAreSkipped();
    void aStepThatDoesNotFitIsSaid_data();
    void aStepThatDoesNotFitIsSaid();
    void geometryFollowsTheFactor_data();
    void geometryFollowsTheFactor();
    void fontsAndRowsFollowTheFactor_data();
    void fontsAndRowsFollowTheFactor();
    void glyphsAreDrawnAtTheirSize();
    void windowKeepsItsCentre();
    void runSurvivesAZoom();
    void automaticRhythmSurvivesAZoom();
    void stepBackAcrossAZoom();
    void fullScreen_data();
    void fullScreen();
    void startsSmallerOnASmallScreen();
    void inputBoxFollowsTheZoom();
    void engravingAndFocusFrameFollowTheZoom();
    void oneWheelNotchIsOneStep_data();
    void oneWheelNotchIsOneStep();
    void fitsTheScreensFreeArea();
};

void tst_Zoom::keys_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("percent");
    const QKeyCombination plus(Qt::ControlModifier, Qt::Key_Plus);
    const QKeyCombination minus(Qt::ControlModifier, Qt::Key_Minus);
    QTest::newRow("Ctrl+Plus") << QList{plus} << 125;
    QTest::newRow("Ctrl+= is the same key")
        << QList{QKeyCombination(Qt::ControlModifier, Qt::Key_Equal)} << 125;
    QTest::newRow("keypad plus") << QList{QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
                                                          Qt::Key_Plus)}
                                 << 125;
    QTest::newRow("three steps up") << QList{plus, plus, plus} << 175;
    QTest::newRow("up and down") << QList{plus, plus, minus} << 125;
    QTest::newRow("keypad minus") << QList{plus,
                                           QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
                                                           Qt::Key_Minus)}
                                  << 100;
    QTest::newRow("no step below 100 %") << QList{minus, minus} << 100;
    QTest::newRow("Ctrl+0 back to 100 %")
        << QList{plus, plus, plus, plus, QKeyCombination(Qt::ControlModifier, Qt::Key_0)} << 100;
    QTest::newRow("Plus without Ctrl does nothing") << QList{QKeyCombination(Qt::Key_Plus)} << 100;
}

void tst_Zoom::keys()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, percent);
    ShownForm w;
    QVERIFY(w.ready());
    for (QKeyCombination key : keys)
        press(w.f, key);
    QCOMPARE(qRound(w.f.designFactor() * 100), percent);
}

// The test screen is 2560 x 1600: 250 % (2208 x 1520) fits it, 300 % does not. Ctrl+wheel over
// the screen's text zooms the window, not the text alone.
void tst_Zoom::stepsThatDoNotFitAreSkipped()
{
    ShownForm w;
    QVERIFY(w.ready());
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), 10);
    QCOMPARE(qRound(w.f.designFactor() * 100), 250);
    QVERIFY(w.f.screen()->availableGeometry().contains(w.f.frameGeometry()));

    turnWheel(w.f.mOut->viewport(), -120, Qt::ControlModifier);
    QCOMPARE(qRound(w.f.designFactor() * 100), 200);
    QCOMPARE(QFontInfo(w.f.mOut->font()).pixelSize(), 54);
    // Half a notch twice is one step; without Ctrl the wheel scrolls as ever.
    turnWheel(w.f.CodePanel, -60, Qt::ControlModifier);
    QCOMPARE(qRound(w.f.designFactor() * 100), 200);
    turnWheel(w.f.CodePanel, -60, Qt::ControlModifier);
    QCOMPARE(qRound(w.f.designFactor() * 100), 175);
    turnWheel(w.f.mOut->viewport(), -120, Qt::NoModifier);
    QCOMPARE(qRound(w.f.designFactor() * 100), 175);
}

void tst_Zoom::aStepThatDoesNotFitIsSaid_data()
{
    QTest::addColumn<bool>("byWheel");
    QTest::newRow("Ctrl+Plus at 250 %") << false;
    QTest::newRow("Ctrl+wheel up at 250 %") << true;
}

// The test screen has no room for 300 %: the window says so over itself for two seconds, and
// nothing else changes, neither the run, nor the focus, nor, once the notice is gone, a pixel.
void tst_Zoom::aStepThatDoesNotFitIsSaid()
{
    QFETCH(bool, byWheel);
    ShownForm w;
    QVERIFY(w.ready());
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), pressesFor(250));
    QCOMPARE(qRound(w.f.designFactor() * 100), 250);
    QVERIFY(play(w.f, {"Start", "Next=6", "Next"}));
    QVERIFY(w.reactivate());
    w.f.bbNext->setFocus();
    const QStringList state = runState(w.f);
    const QRect geometry = w.f.geometry();
    const QImage before = shownImage(&w.f);
    auto *notice = w.f.findChild<QLabel *>(QStringLiteral("notice"));
    QVERIFY(notice);
    QVERIFY(!notice->isVisible());

    if (byWheel)
        turnWheel(w.f.CodePanel, 120, Qt::ControlModifier);
    else
        press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus));
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->text(), QStringLiteral("Больше не помещается на экране. F11 — во весь экран"));
    QVERIFY(w.f.rect().contains(notice->geometry()));
    QVERIFY(qAbs(notice->geometry().center().x() - w.f.rect().center().x()) <= 1);
    // Read at the window's size: its text is as high as the window's "Память:".
    QCOMPARE(notice->font().pixelSize(), w.f.Label3->font().pixelSize());
    QCOMPARE(w.f.geometry(), geometry);
    QCOMPARE(runState(w.f), state);
    QCOMPARE(QApplication::focusWidget(), w.f.bbNext);

    TRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 4000);
    QCOMPARE(shownImage(&w.f), before);
    QCOMPARE(runState(w.f), state);
}

void tst_Zoom::geometryFollowsTheFactor_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    const struct {
        const char *name;
        QRect design;
    } components[] = {
        {"PageControl1", QRect(0, 0, 883, 608)},
        {"Panel7", QRect(0, 0, 875, 27)},
        {"Label4", QRect(1, 1, 873, 25)},
        {"Panel6", QRect(0, 538, 875, 42)},
        {"bbStart", QRect(0, 1, 81, 40)},
        {"bbNext", QRect(81, 1, 75, 40)},
        {"bbStop", QRect(156, 1, 75, 40)},
        {"bbAuto", QRect(249, 1, 81, 40)},
        {"bbPauseAuto", QRect(330, 1, 81, 40)},
        {"Label9", QRect(692, 25, 180, 13)},
        {"Panel8", QRect(0, 27, 433, 511)},
        {"NPanel", QRect(1, 1, 30, 509)},
        {"CodePanel", QRect(46, 1, 386, 509)},
        {"Panel2", QRect(433, 27, 442, 511)},
        {"z_n", QRect(6, 54, 134, 81)},
        {"z_a", QRect(140, 54, 134, 81)},
        {"z_s", QRect(6, 163, 431, 81)},
        {"Panel5", QRect(1, 244, 440, 266)},
        {"mOut", QRect(0, 25, 440, 241)},
        {"Memo1", QRect(0, 0, 875, 580)},
        // Captions one line of their font high: a height of 0 is that line, a width of 0 the
        // caption's own.
        {"Label3", QRect(4, 2, 436, 0)},
        {"Label2", QRect(11, 27, 0, 0)},
        {"Label1", QRect(145, 27, 0, 0)},
        {"Label5", QRect(11, 137, 0, 0)},
        {"Label8", QRect(3, 1, 436, 0)},
    };
    for (int percent : {125, 150, 200}) {
        for (const auto &c : components) {
            QTest::addRow("%d %% %s", percent, c.name)
                << percent << QString::fromLatin1(c.name) << c.design;
        }
    }
}

void tst_Zoom::geometryFollowsTheFactor()
{
    QFETCH(int, percent);
    QFETCH(QString, name);
    QFETCH(QRect, design);
    ShownForm w;
    QVERIFY(w.ready());
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), pressesFor(percent));
    const qreal f = percent / 100.0;
    QCOMPARE(w.f.designFactor(), f);
    QCOMPARE(w.f.size(), QSize(qRound(883 * f), qRound(608 * f)));
    auto *c = componentNamed(w.f, name);
    QVERIFY(c);
    QRect expected = scaledRect(design, f);
    if (auto *label = qobject_cast<Label *>(c); label && design.height() == 0) {
        if (design.width() == 0)
            expected.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
        expected.setHeight(label->lineHeight());
    }
    QCOMPARE(c->geometry(), expected);
}

void tst_Zoom::fontsAndRowsFollowTheFactor_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : {125, 150, 200})
        QTest::addRow("%d %%", percent) << percent;
}

// Fonts are the design's pixel heights times the factor; rows and labels one line of them
// high, by the same Windows metrics as at 100 %.
void tst_Zoom::fontsAndRowsFollowTheFactor()
{
    QFETCH(int, percent);
    ShownForm w;
    QVERIFY(w.ready());
    const QImage cellBefore = shownImage(w.f.z_s);
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), pressesFor(percent));
    const qreal f = percent / 100.0;

    const struct {
        QWidget *w;
        int pixels;
    } fonts[] = {{&w.f, 11},    {w.f.Label3, 19}, {w.f.Label2, 24},
                 {w.f.z_n, 40}, {w.f.mOut, 27},   {w.f.builtMemo1(), 24}};
    for (const auto &font : fonts)
        QCOMPARE(QFontInfo(font.w->font()).pixelSize(), qRound(font.pixels * f));
    QCOMPARE(w.f.bbStart->font(), w.f.font());
    QCOMPARE(w.f.PageControl1->tabBar()->font(), w.f.font());

    const QList<ListingRow> rows = listingRows(w.f);
    const QList<ListingRow> numbers = numberRows(w.f);
    QCOMPARE(rows.size(), 17);
    const int rowHeight = rows[0].height();
    QVERIFY2(qAbs(rowHeight - 29 * f) <= 1, qPrintable(QString::number(rowHeight)));
    QCOMPARE(rowHeight, lineMetrics(rows[0].font()).height());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows[i].geometry(), QRect(0, i * rowHeight, w.f.CodePanel->width(), rowHeight));
        QCOMPARE(numbers[i].geometry().top(), rows[i].geometry().top());
    }
    QVERIFY(rows.last().geometry().bottom() < w.f.CodePanel->height());
    QCOMPARE(w.f.Label3->height(), lineMetrics(w.f.Label3->font()).height());

    // The cell's caption is drawn that much larger.
    const QRgb maroon = qRgb(128, 0, 0);
    const int before = inkHeight(cellBefore, maroon);
    const int after = inkHeight(shownImage(w.f.z_s), maroon);
    QVERIFY2(qAbs(after - before * f) <= 2,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
}

// Drawn afresh at each size: at 200 % a glyph has four times the disc, with a hard rim, where a
// stretched picture would have blended edges.
void tst_Zoom::glyphsAreDrawnAtTheirSize()
{
    const QImage big = glyphIcon(Glyph::Stop).pixmap(QSize(48, 48), 1.0).toImage();
    QCOMPARE(big.size(), QSize(48, 48));
    const QImage small = glyphPixmap(Glyph::Stop).toImage();
    int opaque = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const int alpha = qAlpha(big.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255, "a blended rim");
            opaque += alpha == 255;
        }
    }
    const int smallOpaque =
        countPixels(small.convertToFormat(QImage::Format_ARGB32), QColor(64, 64, 64));
    QVERIFY(opaque > 0 && smallOpaque > 0);
    QCOMPARE(glyphIcon(Glyph::Stop).pixmap(QSize(24, 24), 1.0).toImage(),
             glyphPixmap(Glyph::Stop).toImage());

    ShownForm w;
    QVERIFY(w.ready());
    w.f.bbStart->setEnabled(false);
    w.f.bbStop->setEnabled(true);
    const int discBefore = countPixels(shownImage(w.f.bbStop), QColor(64, 64, 64));
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), pressesFor(200));
    const int discAfter = countPixels(shownImage(w.f.bbStop), QColor(64, 64, 64));
    QVERIFY2(discAfter > 3.5 * discBefore && discAfter < 4.5 * discBefore,
             qPrintable(QStringLiteral("%1 -> %2").arg(discBefore).arg(discAfter)));
}

void tst_Zoom::windowKeepsItsCentre()
{
    ShownForm w;
    QVERIFY(w.ready());
    const QPoint centre = w.f.frameGeometry().center();
    for (int presses : {1, 2, 1}) {
        press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), presses);
        QVERIFY((w.f.frameGeometry().center() - centre).manhattanLength() <= 2);
        // Fixed size at every zoom.
        QCOMPARE(w.f.minimumSize(), w.f.maximumSize());
    }
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_0));
    QCOMPARE(w.f.size(), QSize(883, 608));
    QVERIFY((w.f.frameGeometry().center() - centre).manhattanLength() <= 2);
}

// In the middle of a run: the same picture, state and focus after a zoom and back.
void tst_Zoom::runSurvivesAZoom()
{
    ShownForm w;
    QVERIFY(w.ready());
    QVERIFY(play(w.f, {"Start", "Next=13", "Next", "Next", "Next", "Next"}));
    QVERIFY(w.reactivate());
    w.f.bbNext->setFocus();
    const QImage before = shownImage(&w.f);
    const QStringList shown = visibleState(w.f);
    const int step = TForm1Probe::nextStep(w.f);

    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), 2);
    QCOMPARE(w.f.designFactor(), 1.5);
    QCOMPARE(visibleState(w.f), shown);
    QCOMPARE(TForm1Probe::nextStep(w.f), step);
    QCOMPARE(QApplication::focusWidget(), w.f.bbNext);
    QCOMPARE(w.f.run().state().x_n, 13);

    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_0));
    QCOMPARE(shownImage(&w.f), before);
    QCOMPARE(QApplication::focusWidget(), w.f.bbNext);
    // And the run goes on as it would have.
    QVERIFY(play(w.f, {"End"}));
    QCOMPARE(screenLines(w.f).at(1), QStringLiteral("В двоичной  = 1101"));
}

// A zoom neither fires nor restarts the timer: the step that was due comes once, on time.
void tst_Zoom::automaticRhythmSurvivesAZoom()
{
    ShownForm w;
    QVERIFY(w.ready());
    QVERIFY(play(w.f, {"Auto", "Tick=6", "Tick", "Tick"}));
    QVERIFY(w.reactivate());
    QVERIFY(w.f.Timer1->isActive());
    const int step = TForm1Probe::nextStep(w.f);
    const int remaining = w.f.Timer1->remainingTime();
    const QStringList shown = visibleState(w.f);

    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), 4);
    QCOMPARE(w.f.designFactor(), 2.0);
    QVERIFY(w.f.Timer1->isActive());
    QCOMPARE(w.f.Timer1->interval(), 1000);
    QVERIFY(w.f.Timer1->remainingTime() <= remaining);
    QCOMPARE(TForm1Probe::nextStep(w.f), step);
    QCOMPARE(visibleState(w.f), shown);
    QVERIFY(TForm1Probe::isAuto(w.f));

    QVERIFY(play(w.f, {"End"}));
    QCOMPARE(screenLines(w.f),
             (QStringList{"Введите N: 6", "В двоичной  = 110", "Программа закончена..."}));
}

// What a step back restores is the run, not a picture: a step taken at one zoom and undone at
// another shows what that zoom showed before the step.
void tst_Zoom::stepBackAcrossAZoom()
{
    ShownForm w;
    QVERIFY(w.ready());
    QVERIFY(play(w.f, {"Start", "Next=13", "Next", "Next", "Next"}));
    QVERIFY(w.reactivate());
    w.f.bbNext->setFocus();
    const QImage at100 = shownImage(&w.f);
    const QStringList shown = visibleState(w.f);
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), 2);
    const QImage at150 = shownImage(&w.f);
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_0));

    // The step moves the bar and writes a cell.
    QVERIFY(play(w.f, {"Next"}));
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), 2);
    QVERIFY(shownImage(&w.f) != at150);
    press(w.f, QKeyCombination(Qt::Key_PageUp));
    QCOMPARE(visibleState(w.f), shown);
    QCOMPARE(shownImage(&w.f), at150);
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_0));
    QCOMPARE(shownImage(&w.f), at100);
    QCOMPARE(QApplication::focusWidget(), w.f.bbNext);
}

void tst_Zoom::fullScreen_data()
{
    QTest::addColumn<QKeyCombination>("back");
    QTest::addColumn<int>("percentBefore");
    QTest::newRow("F11 again, from 100 %") << QKeyCombination(Qt::Key_F11) << 100;
    QTest::newRow("Escape, from 150 %") << QKeyCombination(Qt::Key_Escape) << 150;
}

void tst_Zoom::fullScreen()
{
    QFETCH(QKeyCombination, back);
    QFETCH(int, percentBefore);
    ShownForm w;
    QVERIFY(w.ready());
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), pressesFor(percentBefore));
    const QSize windowBefore = w.f.size();
    const QPoint centre = w.f.frameGeometry().center();

    // Escape is nobody's outside full screen: it changes nothing.
    press(w.f, QKeyCombination(Qt::Key_Escape));
    QCOMPARE(w.f.size(), windowBefore);

    press(w.f, QKeyCombination(Qt::Key_F11));
    const QSize screen = w.f.screen()->geometry().size();
    TRY_VERIFY(w.f.isFullScreen());
    QCOMPARE(w.f.size(), screen);
    // The largest factor that fits the whole screen: 1600 / 608 here, the height limiting.
    const qreal f = w.f.designFactor();
    QVERIFY(qRound(608 * f) <= screen.height() && qRound(608 * (f + 0.01)) > screen.height());
    const QRect design = w.f.PageControl1->geometry();
    QCOMPARE(design.size(), QSize(qRound(883 * f), qRound(608 * f)));
    QVERIFY(qAbs(design.left() - (screen.width() - design.right() - 1)) <= 1);
    // The margin is the window's own background.
    const QImage shown = shownImage(&w.f);
    QCOMPARE(shown.pixelColor(design.left() / 2, screen.height() / 2),
             QColor(w.f.palette().color(QPalette::Button).rgb()));

    press(w.f, back);
    TRY_VERIFY(!w.f.isFullScreen());
    QCOMPARE(qRound(w.f.designFactor() * 100), percentBefore);
    QCOMPARE(w.f.size(), windowBefore);
    QVERIFY((w.f.frameGeometry().center() - centre).manhattanLength() <= 2);
}

// Run with a small scaled screen (ctest's tst_zoom_small_screen): a 1920 x 1080 screen at
// scale 2 has 960 x 540 logical pixels, fewer than the window needs at 100 %.
void tst_Zoom::startsSmallerOnASmallScreen()
{
    ShownForm w;
    QVERIFY(w.ready());
    const QRect free = w.f.screen()->availableGeometry();
    if (free.height() >= 700)
        QSKIP("needs a screen smaller than the window; see tst_zoom_small_screen");
    const qreal f = w.f.designFactor();
    QVERIFY2(f < 1.0, qPrintable(QString::number(f)));
    // Whole on the screen, title bar and all, and as large as that allows.
    QVERIFY2(free.contains(w.f.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(w.f.frameGeometry().x())
                            .arg(w.f.frameGeometry().y())
                            .arg(w.f.frameGeometry().width())
                            .arg(w.f.frameGeometry().height())));
    const QSize frame = w.f.frameGeometry().size() - w.f.size();
    QVERIFY(qRound(608 * (f + 0.01)) + frame.height() > free.height() ||
            qRound(883 * (f + 0.01)) + frame.width() > free.width());
    // No step fits, and the window says so; Ctrl+0 comes back to the same factor.
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus));
    QCOMPARE(w.f.designFactor(), f);
    QVERIFY(w.f.findChild<QLabel *>(QStringLiteral("notice"))->isVisible());
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_0));
    QCOMPARE(w.f.designFactor(), f);
    QVERIFY(free.contains(w.f.frameGeometry()));
}

// The input box is a window of its own: its texts follow the zoom as the window's do.
void tst_Zoom::inputBoxFollowsTheZoom()
{
    ShownForm w;
    QVERIFY(w.ready());
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), pressesFor(200));
    int editPixels = 0;
    int promptPixels = 0;
    {
        BoxAnswer box(QStringLiteral("5"), Answer::ClickOk, [&](QInputDialog *dialog) {
            editPixels = QFontInfo(dialog->findChild<QLineEdit *>()->font()).pixelSize();
            promptPixels = QFontInfo(dialog->findChild<QLabel *>()->font()).pixelSize();
        });
        QVERIFY(play(w.f, {"Start"}));
        QTest::mouseClick(w.f.bbNext, Qt::LeftButton);
        QVERIFY(box.answered());
    }
    QCOMPARE(editPixels, 22);
    QCOMPARE(promptPixels, 22);
}

namespace {

// The bounding box of image's pixels of colour.
QRect extentOf(const QImage &image, const QColor &colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// How many pixels of colour run down from the first one in column x of image.
int runDown(const QImage &image, int x, const QColor &colour)
{
    int y = 0;
    while (y < image.height() && image.pixelColor(x, y) != colour)
        ++y;
    int run = 0;
    for (; y < image.height() && image.pixelColor(x, y) == colour; ++y)
        ++run;
    return run;
}

} // namespace

// At 200 % the engraved captions' highlight copy stands two pixels off the text, and the
// keyboard's focus frame is four pixels wide: the design's lines scale with everything else.
void tst_Zoom::engravingAndFocusFrameFollowTheZoom()
{
    ShownForm w;
    QVERIFY(w.ready());
    press(w.f, QKeyCombination(Qt::ControlModifier, Qt::Key_Plus), pressesFor(200));
    const QImage caption = shownImage(w.f.Label8);
    const QPalette &pal = w.f.Label8->palette();
    // The copy lies under the text, its right edge showing; the label's height cuts its bottom.
    const QRect text = extentOf(caption, pal.color(QPalette::Active, QPalette::Dark));
    const QRect copy = extentOf(caption, pal.color(QPalette::Active, QPalette::Light));
    QVERIFY(!text.isEmpty() && !copy.isEmpty());
    QCOMPARE(copy.right() - text.right(), 2);

    QVERIFY(play(w.f, {"Start"}));
    w.f.bbNext->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(w.f.bbNext, Qt::Key_Tab); // the frame shows once the keyboard is used
    QCOMPARE(QApplication::focusWidget(), w.f.bbStop);
    const QImage focused = shownImage(w.f.bbStop);
    const QColor ink = w.f.bbStop->palette().color(QPalette::ButtonText);
    // Down the middle of the button from its top: the frame, then the glyph further down.
    QCOMPARE(runDown(focused, focused.width() / 2, ink), 4);
}

void tst_Zoom::oneWheelNotchIsOneStep_data()
{
    QTest::addColumn<QString>("over");
    for (const char *name :
         {"mOut", "CodePanel", "NPanel", "z_n", "z_s", "Label4", "Label8", "Panel6", "bbStart"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// One notch of Ctrl+wheel, delivered as the window system does (to the widget under the mouse,
// passed on to its parents while ignored), is one step wherever it turns.
void tst_Zoom::oneWheelNotchIsOneStep()
{
    QFETCH(QString, over);
    ShownForm w;
    QVERIFY(w.ready());
    auto *target = w.f.findChild<QWidget *>(over);
    QVERIFY(target);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(target))
        target = memo->viewport();
    turnWheel(target, 120, Qt::ControlModifier);
    QCOMPARE(qRound(w.f.designFactor() * 100), 125);
    turnWheel(target, -120, Qt::ControlModifier);
    QCOMPARE(qRound(w.f.designFactor() * 100), 100);
}

// On a screen whose free area leaves out a panel, the window starts within the free area, smaller
// than 100 % where the design does not fit it. (Run on X11 with a work area that leaves a panel
// out, tests/with-panel.sh; offscreen screens have no panel.)
void tst_Zoom::fitsTheScreensFreeArea()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QScreen *screen = f.screen();
    const QRect free = screen->availableGeometry();
    if (free == screen->geometry())
        QSKIP("the screen has no panel: its free area is all of it");
    const auto insideFreeArea = [&] {
        return free.contains(f.frameGeometry()) && f.height() <= free.height();
    };
    QVERIFY2(insideFreeArea(), qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                              .arg(f.width())
                                              .arg(f.height())
                                              .arg(free.width())
                                              .arg(free.height())));
    if (free.height() < 608)
        QVERIFY2(f.designFactor() < 1, "started at 100 % over the panel");
}

QTEST_MAIN(tst_Zoom)
#include "tst_zoom.moc"
