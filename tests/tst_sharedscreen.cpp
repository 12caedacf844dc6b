// The main window and the trace table sharing one screen: the layout as a function of rectangles
// on the screens a classroom has, then the real windows at every zoom key, under a panel, in
// full screen, and the run's keys, which do the same from either window.

#include "design.h"
#include "designscale.h"
#include "formprobe.h"
#include "sharedscreen.h"
#include "tracemodel.h"
#include "tracestep.h"
#include "tracewindow.h"
#include "zoom.h"

#include <QScreen>
#include <QTableView>

using namespace probe;

namespace {

// The frame a desktop's window manager puts round a window, as the offscreen platform has it.
const QMargins frame(5, 30, 5, 5);

// The main window's frame at factor, its centre at centre.
QRect mainFrameAt(qreal factor, QPoint centre)
{
    QRect r(QPoint(), DesignScale{factor}(design::client).grownBy(frame));
    r.moveCenter(centre);
    return r;
}

TraceWindow *openTable(TForm1 &f)
{
    pressKey(f, Qt::Key_F12);
    TraceWindow *w = f.traceWindow();
    return w && QTest::qWaitForWindowExposed(w) ? w : nullptr;
}

QTableView *tableOf(TraceWindow *w)
{
    return w->findChild<QTableView *>(QStringLiteral("traceTable"));
}

// Both windows whole on the screen's free area, neither over the other; what is wrong, else an
// empty string.
QString sharingFault(TForm1 &f, TraceWindow *w)
{
    const QRect free = f.screen()->availableGeometry();
    const QRect form = f.frameGeometry();
    const QRect table = w->frameGeometry();
    const auto text = [](const QRect &r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString all = QStringLiteral(" (free %1, main %2, table %3, at %4 %)")
                            .arg(text(free), text(form), text(table))
                            .arg(qRound(f.designFactor() * 100));
    if (!w->isVisible())
        return QStringLiteral("the table is not shown") + all;
    if (!free.contains(form))
        return QStringLiteral("the main window is not whole on the free area") + all;
    if (!free.contains(table))
        return QStringLiteral("the table is not whole on the free area") + all;
    if (form.intersects(table))
        return QStringLiteral("the windows overlap") + all;
    if (table.width() < narrowestTable)
        return QStringLiteral("the table is too narrow") + all;
    return QString();
}

// The trace table as its part shows it: its text at most the zoom's 20 px, at least its 100 %
// size (or the zoom's, below 100 %), and the columns before the sentence whole in its viewport,
// their cells' texts whole in them; what is wrong, else an empty string.
QString tableFault(QTableView *table, qreal factor)
{
    const int pixels = table->font().pixelSize();
    if (pixels > qRound(20 * factor) || pixels < qMin(20, qRound(20 * factor)))
        return QStringLiteral("the table's text is %1 px at %2 %").arg(pixels).arg(factor * 100);
    const auto *model = static_cast<const TraceModel *>(table->model());
    int end = 0;
    for (int c = 0; c < TraceModel::Sentence; ++c) {
        if (table->isColumnHidden(c))
            continue;
        if (table->columnViewportPosition(c) < 0)
            return QStringLiteral("column %1 is scrolled out of view").arg(c);
        end = qMax(end, table->columnViewportPosition(c) + table->columnWidth(c));
        const QFont font = c == TraceModel::Statement ? model->statementFont() : table->font();
        for (const TraceStep &row : model->steps()) {
            const QString text = TraceModel::cellText(row, c);
            if (QFontMetrics(font).horizontalAdvance(text) > table->columnWidth(c))
                return QStringLiteral("«%1» is cut in column %2").arg(text).arg(c);
        }
    }
    if (end > table->viewport()->width())
        return QStringLiteral("the columns end at %1, the viewport at %2 (%3 px)")
            .arg(end)
            .arg(table->viewport()->width())
            .arg(pixels);
    return QString();
}

// The columns left out of view, by their titles.
QStringList leftOutColumns(QTableView *table)
{
    QStringList out;
    for (int c = 0; c < TraceModel::Sentence; ++c) {
        if (table->isColumnHidden(c))
            out << TraceModel::columnTitle(c);
    }
    return out;
}

// The keys of a zoom: each step up, one down, back to 100 %, the wheel's way.
constexpr QKeyCombination plus(Qt::CTRL, Qt::Key_Plus);
constexpr QKeyCombination minus(Qt::CTRL, Qt::Key_Minus);
const QKeyCombination zoomKeys[] = {plus, plus, plus,  plus,  plus,
                                    plus, plus, minus, minus, QKeyCombination(Qt::CTRL, Qt::Key_0)};

QString keyName(QKeyCombination key)
{
    return QKeySequence(key).toString();
}

// What a run key leaves to see: the window's state, the table's rows, the chosen line, whether
// the timer steps on.
QStringList runShown(TForm1 &f)
{
    QStringList shown = visibleState(f);
    shown << QStringLiteral("rows: %1").arg(f.traceModel()->rowCount())
          << QStringLiteral("timer: %1").arg(f.Timer1->isActive());
    return shown;
}

} // namespace

class tst_SharedScreen : public QObject
{
    Q_OBJECT

private slots:
    void sideBySide_data();
    void sideBySide();
    void presentation_data();
    void presentation();

    void everyZoomKeyLaysBothOut_data();
    void everyZoomKeyLaysBothOut();
    void theMainWindowGoesBack();
    void openingKeepsTheKeyboard();
    void theZoomGivesTheTableRoom();
    void fullScreenShowsBoth();
    void fitsUnderAPanel();
    void wholeColumnsOnAProjector_data();
    void wholeColumnsOnAProjector();
    void zoomStopsWhereTheTableHolds();

    void runKeysFromEitherWindow_data();
    void runKeysFromEitherWindow();
};

void tst_SharedScreen::sideBySide_data()
{
    QTest::addColumn<QRect>("free");
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<QString>("at");
    const struct {
        const char *name;
        QRect free;
    } screens[] = {
        {"1920x1080", QRect(0, 0, 1920, 1080)},
        {"1920x1080, a panel below", QRect(0, 0, 1920, 1040)},
        {"1920x1080, a panel on the left", QRect(48, 0, 1872, 1080)},
        {"1366x768", QRect(0, 0, 1366, 768)},
        {"1366x768, a panel above", QRect(0, 32, 1366, 736)},
        {"1024x768", QRect(0, 0, 1024, 768)},
        {"a second screen right of the first", QRect(1920, 0, 1920, 1080)},
    };
    for (const auto &screen : screens) {
        // Every step the zoom lets the main window take with the table's room kept free, and
        // below 100 % the factor it comes down to where 100 % leaves no room.
        QList<qreal> factors;
        for (int percent : Zoom::steps()) {
            const QSize room = screen.free.size() - QSize(narrowestTable, 0) -
                               QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
            const qreal f = largestFittingFactor(design::client, room, percent / 100.0);
            if (!factors.contains(f))
                factors << f;
        }
        for (qreal f : factors) {
            for (const char *at : {"centre", "left", "right", "off the screen"}) {
                QTest::addRow("%s at %d %%, %s", screen.name, qRound(f * 100), at)
                    << screen.free << f << QString::fromLatin1(at);
            }
        }
    }
}

void tst_SharedScreen::sideBySide()
{
    QFETCH(QRect, free);
    QFETCH(qreal, factor);
    QFETCH(QString, at);
    QRect main = mainFrameAt(factor, free.center());
    if (at == QLatin1String("left"))
        main.moveLeft(free.left());
    else if (at == QLatin1String("right"))
        main.moveRight(free.right());
    else if (at == QLatin1String("off the screen"))
        main.moveLeft(free.right() - 100);
    const int want = 760 + frame.left() + frame.right();

    const SharedScreen placed = shareScreen(free, main, want);
    QVERIFY(free.contains(placed.main));
    QVERIFY(free.contains(placed.table));
    QVERIFY(!placed.main.intersects(placed.table));
    QCOMPARE(placed.main.size(), main.size());
    QCOMPARE(placed.table.top(), free.top());
    QCOMPARE(placed.table.height(), free.height());
    QVERIFY(placed.table.width() >= narrowestTable);
    // The table takes all the width beside the main window.
    const bool right = placed.table.left() > placed.main.left();
    if (right)
        QCOMPARE(placed.table.right(), free.right());
    else
        QCOMPARE(placed.table.left(), free.left());
    QCOMPARE(placed.table.width(), free.width() - placed.main.width());
    // The main window moves only where the table has no room beside it where it stands.
    const QRect whole = placedWhole(free, main.size(), main.center());
    const bool room = free.right() - whole.right() >= want || whole.left() - free.left() >= want;
    if (room)
        QCOMPARE(placed.main, whole);
    else
        QCOMPARE(placed.main.left(), free.left());
    // Laid out again, nothing moves.
    const SharedScreen again = shareScreen(free, placed.main, want);
    QCOMPARE(again.main, placed.main);
    QCOMPARE(again.table, placed.table);
}

void tst_SharedScreen::presentation_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("2560x1600") << QSize(2560, 1600);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
    QTest::newRow("a tall screen, 1080x1920") << QSize(1080, 1920);
}

void tst_SharedScreen::presentation()
{
    QFETCH(QSize, screen);
    const Presentation p = presentationView(screen, design::client);
    const QRect whole(QPoint(), screen);
    QVERIFY(whole.contains(p.design));
    QVERIFY(whole.contains(p.table));
    QVERIFY(!p.design.intersects(p.table));
    // The design in its proportions, as large as its part allows: it touches the part's sides
    // or its top and bottom.
    QCOMPARE(p.design.size(), DesignScale{p.factor}(design::client));
    const QRect part(0, 0, p.table.left(), screen.height());
    QVERIFY(part.contains(p.design));
    QVERIFY(DesignScale{p.factor + 0.01}(design::client).width() > part.width() ||
            DesignScale{p.factor + 0.01}(design::client).height() > part.height());
    // The table: the rest of the width, the whole height, a good share of the width.
    QCOMPARE(p.table.right(), whole.right());
    QCOMPARE(p.table.height(), screen.height());
    QVERIFY(p.table.width() >= screen.width() / 3);
}

void tst_SharedScreen::everyZoomKeyLaysBothOut_data()
{
    QTest::addColumn<QString>("pressedIn");
    QTest::addColumn<QString>("at");
    for (const char *in : {"main", "table"}) {
        for (const char *at : {"centre", "left", "right"})
            QTest::addRow("in the %s window, main at the %s", in, at)
                << QString::fromLatin1(in) << QString::fromLatin1(at);
    }
}

// Ctrl+Plus, Ctrl+Minus and Ctrl+0 pressed in either window lay both out again.
void tst_SharedScreen::everyZoomKeyLaysBothOut()
{
    QFETCH(QString, pressedIn);
    QFETCH(QString, at);
    TForm1 f;
    QVERIFY(showActive(f));
    const QRect free = f.screen()->availableGeometry();
    if (at == QLatin1String("left"))
        f.move(free.left(), f.y());
    else if (at == QLatin1String("right"))
        f.move(free.right() + 1 - f.frameGeometry().width(), f.y());
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QCOMPARE(sharingFault(f, w), QString());
    QVERIFY(activate(pressedIn == QLatin1String("main") ? static_cast<QWidget &>(f) : *w));
    if (pressedIn == QLatin1String("table"))
        tableOf(w)->setFocus();
    for (QKeyCombination key : zoomKeys) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        TRY_COMPARE(sharingFault(f, w), QString());
        QCOMPARE(tableFault(tableOf(w), f.designFactor()), QString());
    }
}

// A main window moved aside for the table goes back where it stood when the table closes, by
// F12 or by the table's own close button.
void tst_SharedScreen::theMainWindowGoesBack()
{
    for (bool byCloseButton : {false, true}) {
        TForm1 f;
        QVERIFY(showActive(f));
        for (int i = 0; i < 4; ++i)
            pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
        const QRect before = f.frameGeometry();
        TraceWindow *w = openTable(f);
        QVERIFY(w);
        QVERIFY(f.frameGeometry() != before);
        if (byCloseButton)
            w->close();
        else
            pressKey(f, Qt::Key_F12);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.frameGeometry(), before);
        QVERIFY(activate(f));
        // Open again, then zoomed back to 100 % and closed: the main window's centre goes back.
        QVERIFY(openTable(f));
        pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_0));
        TRY_COMPARE(sharingFault(f, w), QString());
        pressKey(f, Qt::Key_F12);
        QCOMPARE(f.frameGeometry().center(), before.center());
    }
}

// At 250 % the main window leaves the table less than its narrowest width on the 2560-pixel
// test screen: opening the table brings the zoom down to 200 %, which leaves it room, Ctrl+Plus
// then says there is no room, and closing the table gives 250 % back.
void tst_SharedScreen::theZoomGivesTheTableRoom()
{
    TForm1 f;
    QVERIFY(showActive(f));
    for (int i = 0; i < 5; ++i)
        pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    QCOMPARE(f.designFactor(), 2.5);
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QCOMPARE(f.designFactor(), 2.0);
    TRY_COMPARE(sharingFault(f, w), QString());
    QVERIFY(activate(f));
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    QCOMPARE(f.designFactor(), 2.0);
    pressKey(f, Qt::Key_F12);
    QVERIFY(!w->isVisible());
    QCOMPARE(f.designFactor(), 2.5);
    QVERIFY(f.screen()->availableGeometry().contains(f.frameGeometry()));
}

// The table opens without the keyboard: the run goes on with the key that opened it.
void tst_SharedScreen::openingKeepsTheKeyboard()
{
    TForm1 f;
    QVERIFY(showActive(f));
    f.bbStart->setFocus();
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(w->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(w->parentWidget(), &f);
    // Qt 6.4's offscreen platform, like Wine, activates every window it shows, attribute or
    // not (X11 and Wayland do not: tst_x11_trace_table, tst_wayland). The run's keys work from
    // the table as from the main window, so the clicker goes on with the run wherever the
    // keyboard is.
    if (QApplication::activeWindow() == &f)
        QCOMPARE(QApplication::focusWidget(), f.bbStart);
    QVERIFY(QApplication::focusWidget());
    pressKey(f, Qt::Key_PageDown);
    QCOMPARE(f.traceModel()->rowCount(), 1);
}

// Full screen with the table open shows both side by side, the design in its proportions on
// the left, the table on the right, its text as large as the design's; F11 and Escape, from
// either part, go back to the two windows.
void tst_SharedScreen::fullScreenShowsBoth()
{
    for (const QKeyCombination back :
         {QKeyCombination(Qt::Key_F11), QKeyCombination(Qt::Key_Escape)}) {
        TForm1 f;
        QVERIFY(showActive(f));
        QVERIFY(play(f, {"Start", "Next=13", "Next", "Next"}));
        QVERIFY(activate(f));
        TraceWindow *w = openTable(f);
        QVERIFY(w);
        const int rows = f.traceModel()->rowCount();
        pressKey(f, Qt::Key_F11);
        TRY_VERIFY(f.isFullScreen());
        const QSize screen = f.screen()->geometry().size();
        QCOMPARE(f.size(), screen);
        QVERIFY(w->isInMain());
        QVERIFY(w->isVisible());
        const Presentation p = presentationView(screen, design::client);
        QCOMPARE(w->geometry(), p.table);
        QCOMPARE(f.PageControl1->geometry(), p.design);
        QCOMPARE(f.designFactor(), p.factor);
        // The table's rows as large as its part allows: at most the design's 20 px times its
        // factor, and every column but the sentence (which stands under the table too) in view.
        QTableView *table = tableOf(w);
        QVERIFY(table->font().pixelSize() <= qRound(20 * p.factor));
        QVERIFY(table->font().pixelSize() >= 16);
        const int printed = table->columnViewportPosition(TraceModel::Printed) +
                            table->columnWidth(TraceModel::Printed);
        QVERIFY2(
            printed <= table->viewport()->width(),
            qPrintable(QStringLiteral("%1 > %2").arg(printed).arg(table->viewport()->width())));
        QCOMPARE(f.traceModel()->rowCount(), rows);
        // The keyboard is in the window, and the run's keys work from the table there too.
        TRY_COMPARE(QApplication::activeWindow(), &f);
        tableOf(w)->setFocus();
        QTest::keyClick(tableOf(w), Qt::Key_PageDown);
        QCOMPARE(f.traceModel()->rowCount(), rows + 1);
        QTest::keyClick(tableOf(w), Qt::Key_PageUp);
        QCOMPARE(f.traceModel()->rowCount(), rows);

        QTest::keyClick(tableOf(w), back.key());
        TRY_VERIFY(!f.isFullScreen());
        QVERIFY(!w->isInMain());
        TRY_VERIFY(w->isVisible());
        TRY_COMPARE(sharingFault(f, w), QString());
        QCOMPARE(f.designFactor(), 1.0);
    }
    // F12 in full screen opens the table there and closes it again, the design then alone.
    TForm1 f;
    QVERIFY(showActive(f));
    pressKey(f, Qt::Key_F11);
    TRY_VERIFY(f.isFullScreen());
    const qreal alone = f.designFactor();
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(w->isInMain());
    QVERIFY(f.designFactor() < alone);
    QVERIFY(!f.PageControl1->geometry().intersects(w->geometry()));
    pressKey(f, Qt::Key_F12);
    QVERIFY(!w->isVisible());
    QCOMPARE(f.designFactor(), alone);
    pressKey(f, Qt::Key_F11);
    TRY_VERIFY(!f.isFullScreen());
    QVERIFY(!w->isVisible());
}

// Under a panel (tests/with-panel.sh) both windows keep to the free area at every zoom key: a
// table as high as the whole screen would reach under the panel.
void tst_SharedScreen::fitsUnderAPanel()
{
    TForm1 f;
    QVERIFY(showAndWait(f));
    const QRect free = f.screen()->availableGeometry();
    if (free == f.screen()->geometry())
        QSKIP("the screen has no panel: its free area is all of it");
    QVERIFY(classroomReady(f));
    const auto trigger = [&f](const char *name) {
        f.findChild<QAction *>(QString::fromLatin1(name))->trigger();
    };
    trigger("traceKey");
    TraceWindow *w = f.traceWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TRY_COMPARE(sharingFault(f, w), QString());
    for (QKeyCombination key : zoomKeys) {
        trigger(key.key() == Qt::Key_Plus    ? "zoomIn"
                : key.key() == Qt::Key_Minus ? "zoomOut"
                                             : "zoomReset");
        TRY_COMPARE(sharingFault(f, w), QString());
    }
}

void tst_SharedScreen::wholeColumnsOnAProjector_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("leftOut");
    QTest::addColumn<int>("pixels"); // the table's text at the run's end
    const QStringList statement{QStringLiteral("Оператор")};
    const QStringList andPrinted{QStringLiteral("Оператор"), QStringLiteral("Вывод")};
    QTest::newRow("100 %, N = 13") << 0 << "13" << QStringList() << 20;
    QTest::newRow("125 %, N = 13") << 1 << "13" << statement << 25;
    QTest::newRow("150 %, N = 13") << 2 << "13" << andPrinted << 27;
    QTest::newRow("100 %, N = 2147483647") << 0 << "2147483647" << andPrinted << 20;
    QTest::newRow("100 %, N = -2147483648") << 0 << "-2147483648" << statement << 20;
}

// On a 1920 x 1080 projector (tst_sharedscreen_projector), the table opened by F12 and a run
// played by Page Down: after every step both windows are whole on the screen and apart, and
// every column before the sentence is whole in the table's viewport, the run's widest cells
// (the longest N's s) included; where the part has no room for all, the statement goes first,
// then the output, and the text is as large as the rest leaves room for. The layout is the
// run's from the read on: no column comes, goes or grows, and the text keeps its size.
void tst_SharedScreen::wholeColumnsOnAProjector()
{
    QFETCH(int, zoomSteps);
    QFETCH(QString, entry);
    QFETCH(QStringList, leftOut);
    QFETCH(int, pixels);
    TForm1 f;
    QVERIFY(showActive(f));
    if (f.screen()->availableGeometry().size() != QSize(1920, 1080))
        QSKIP("run on a 1920 x 1080 screen: tst_sharedscreen_projector");
    for (int i = 0; i < zoomSteps; ++i)
        pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    QTableView *table = tableOf(w);
    const qreal factor = f.designFactor();
    QCOMPARE(factor, 1 + zoomSteps * 0.25);
    // Before N is read the run's end is not known: the rows so far are whole all the same.
    pressKey(f, Qt::Key_PageDown); // Start, which prints the prompt
    QCOMPARE(f.traceModel()->rowCount(), 1);
    QCOMPARE(tableFault(table, factor), QString());
    {
        BoxAnswer box(entry);
        pressKey(f, Qt::Key_PageDown); // the read
        QVERIFY(box.answered());
    }
    QVERIFY(activate(f));
    const QStringList laidOut = leftOutColumns(table);
    const int size = table->font().pixelSize();
    const auto widths = [table] {
        QList<int> each;
        for (int c = 0; c < TraceModel::Sentence; ++c)
            each << table->columnWidth(c);
        return each;
    };
    const QList<int> runWidths = widths();
    for (int guard = 0; guard < 200 && !f.bbStart->isEnabled(); ++guard) {
        QCOMPARE(sharingFault(f, w), QString());
        QCOMPARE(tableFault(table, factor), QString());
        QCOMPARE(leftOutColumns(table), laidOut);
        QCOMPARE(table->font().pixelSize(), size);
        QCOMPARE(widths(), runWidths); // as wide as the run needs from the read on
        pressKey(f, Qt::Key_PageDown);
    }
    QVERIFY(f.bbStart->isEnabled());
    QCOMPARE(sharingFault(f, w), QString());
    QCOMPARE(tableFault(table, factor), QString());
    QCOMPARE(leftOutColumns(table), leftOut);
    QCOMPARE(table->font().pixelSize(), pixels);
    // The rows scrolled into view, the last one at the bottom: still whole.
    QCOMPARE(tableFault(table, factor), QString());
}

// On a 1920 x 1080 projector 175 % leaves the table 361 pixels, fewer than its window's buttons
// need there: with the table open the zoom stops at 150 %, and a table opened at 175 % brings it
// down to 150 %, both windows whole on the screen and apart.
void tst_SharedScreen::zoomStopsWhereTheTableHolds()
{
    TForm1 f;
    QVERIFY(showActive(f));
    if (f.screen()->availableGeometry().size() != QSize(1920, 1080))
        QSKIP("run on a 1920 x 1080 screen: tst_sharedscreen_projector");
    for (int i = 0; i < 3; ++i)
        pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    QCOMPARE(f.designFactor(), 1.75);
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QCOMPARE(f.designFactor(), 1.5);
    TRY_COMPARE(sharingFault(f, w), QString());
    QVERIFY(activate(f));
    pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    QCOMPARE(f.designFactor(), 1.5);
    TRY_COMPARE(sharingFault(f, w), QString());
    pressKey(f, Qt::Key_F12);
    QCOMPARE(f.designFactor(), 1.75);
}

void tst_SharedScreen::runKeysFromEitherWindow_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("entry"); // the box's answer; empty: no box
    const QStringList stepping{"Start", "Next=13", "Next"};
    // The timer's next tick is a second away: far beyond the key.
    const QStringList inAuto{"Auto", "Tick=13"};
    QTest::newRow("Page Down when stopped")
        << QStringList() << 0 << QKeyCombination(Qt::Key_PageDown) << QString();
    QTest::newRow("Page Down to the box")
        << QStringList{"Start"} << 0 << QKeyCombination(Qt::Key_PageDown) << "6";
    for (Qt::Key k : {Qt::Key_PageDown, Qt::Key_F8, Qt::Key_F7}) {
        QTest::addRow("%s stepping", qPrintable(keyName(QKeyCombination(k))))
            << stepping << 0 << QKeyCombination(k) << QString();
    }
    QTest::newRow("Page Up stepping")
        << stepping << 0 << QKeyCombination(Qt::Key_PageUp) << QString();
    QTest::newRow("Shift+F8 stepping")
        << stepping << 0 << QKeyCombination(Qt::SHIFT, Qt::Key_F8) << QString();
    QTest::newRow("Page Up in Auto does nothing")
        << inAuto << 0 << QKeyCombination(Qt::Key_PageUp) << QString();
    QTest::newRow("F9") << QStringList() << 0 << QKeyCombination(Qt::Key_F9) << QString();
    QTest::newRow("Pause in Auto") << inAuto << 0 << QKeyCombination(Qt::Key_Pause) << QString();
    QTest::newRow("Ctrl+F2") << stepping << 0 << QKeyCombination(Qt::CTRL, Qt::Key_F2) << QString();
    QTest::newRow("F4 when stopped") << QStringList() << 12 << QKeyCombination(Qt::Key_F4) << "13";
    QTest::newRow("F4 stepping") << stepping << 14 << QKeyCombination(Qt::Key_F4) << QString();
    QTest::newRow("Ctrl+F4 stepping")
        << stepping << 0 << QKeyCombination(Qt::CTRL, Qt::Key_F4) << QString();
    QTest::newRow("Ctrl+F4 when stopped")
        << QStringList() << 0 << QKeyCombination(Qt::CTRL, Qt::Key_F4) << "5";
}

// Each run key does the same pressed in the table's window as in the main window.
void tst_SharedScreen::runKeysFromEitherWindow()
{
    QFETCH(QStringList, before);
    QFETCH(int, chosen);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, entry);
    QList<QStringList> shown;
    for (bool fromTable : {false, true}) {
        TForm1 f;
        QVERIFY(showActive(f));
        TraceWindow *w = openTable(f);
        QVERIFY(w);
        QVERIFY(play(f, before));
        f.chooseLine(chosen);
        const QStringList start = runShown(f);
        QWidget *to = f.bbStop;
        if (fromTable) {
            QVERIFY(activate(*w));
            to = tableOf(w);
        } else {
            QVERIFY(activate(f));
        }
        to->setFocus();
        if (entry.isEmpty()) {
            QTest::keyClick(to, key.key(), key.keyboardModifiers());
        } else {
            BoxAnswer box(entry);
            QTest::keyClick(to, key.key(), key.keyboardModifiers());
            QVERIFY(box.answered());
        }
        shown << runShown(f);
        const bool nothing = QByteArray(QTest::currentDataTag()).contains("does nothing");
        QCOMPARE(shown.last() == start, nothing);
    }
    QCOMPARE(shown[1], shown[0]);
}

QTEST_MAIN(tst_SharedScreen)
#include "tst_sharedscreen.moc"
