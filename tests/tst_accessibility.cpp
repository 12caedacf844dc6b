// What a screen reader and a keyboard-only user get: accessible names for every control and
// cell, events for the cells' values, the executed line and new screen lines, and a whole run
// played with Tab, Space and Enter.

#include "formprobe.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <functional>

using namespace probe;

namespace {

struct Heard {
    QAccessible::Event type;
    QObject *object;
    int child; // -1 for the object itself
};
QList<Heard> heard;

void listen(QAccessibleEvent *event)
{
    heard.append({event->type(), event->object(), event->child()});
}

bool wasHeard(QAccessible::Event type, QObject *object, int child = -1)
{
    return std::any_of(heard.cbegin(), heard.cend(), [&](const Heard &h) {
        return h.type == type && h.object == object && h.child == child;
    });
}

QString textOf(QAccessibleInterface *iface, QAccessible::Text which)
{
    return iface ? iface->text(which) : QStringLiteral("<no interface>");
}

QString accessibleText(QObject *object, QAccessible::Text which)
{
    return textOf(QAccessible::queryAccessibleInterface(object), which);
}

QString accessibleText(const ListingRow &row, QAccessible::Text which)
{
    return textOf(row.accessible(), which);
}

bool isSelected(const ListingRow &row)
{
    QAccessibleInterface *iface = row.accessible();
    return iface && iface->state().selected;
}

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { heard.clear(); }

    void names_data();
    void names();
    void cellsReadWhatTheyShow();
    void cellsReadAnyValueWhole_data();
    void cellsReadAnyValueWhole();
    void windowReadsAsAFrame();
    void linesReadWithTheirNumbers();
    void numbersAreNotReadApart();
    void executedLineIsAnnounced();
    void changesAreAnnounced();
    void zoomWithoutRoomIsAnnounced();
    void wholeRunByKeyboard_data();
    void wholeRunByKeyboard();
    void zoomKeepsWhatIsReadWhereItIsDrawn_data();
    void zoomKeepsWhatIsReadWhereItIsDrawn();
};

// Set where the test runs on a desktop-like session with an accessibility bus: there the bridge
// must come up, and the events must be heard.
bool bridgeExpected()
{
    return qEnvironmentVariableIntValue("LOOPDEMO_EXPECT_A11Y_BRIDGE") == 1;
}

void tst_Accessibility::initTestCase()
{
    QAccessible::installUpdateHandler(listen);
    QAccessible::setActive(true);
    // The AT-SPI bridge finds the accessibility bus asynchronously.
    if (bridgeExpected())
        TRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 5000);
}

void tst_Accessibility::cleanupTestCase()
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
}

void tst_Accessibility::names_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("name");

    QTest::newRow("Start button") << "bbStart"
                                  << "Start";
    QTest::newRow("Next button") << "bbNext"
                                 << "Next";
    QTest::newRow("Stop button") << "bbStop"
                                 << "Stop";
    QTest::newRow("Auto button") << "bbAuto"
                                 << "Auto";
    QTest::newRow("Pause button") << "bbPauseAuto"
                                  << "Pause";
    QTest::newRow("cell n") << "z_n"
                            << "n: ?!";
    QTest::newRow("cell a") << "z_a"
                            << "a: ?!";
    QTest::newRow("cell s") << "z_s"
                            << "s: ?!";
    QTest::newRow("screen") << "mOut"
                            << "Экран";
    QTest::newRow("program text") << "Memo1"
                                  << "Текст программы";
    QTest::newRow("task line")
        << "Label4"
        << "Задание: перевести целое десятичное число в двоичную систему счисления.";
    QTest::newRow("memory caption") << "Label3"
                                    << "Память:";
    QTest::newRow("screen caption") << "Label8"
                                    << "Экран:";
    QTest::newRow("string caption") << "Label5"
                                    << "строка S:";
}

void tst_Accessibility::names()
{
    QFETCH(QString, object);
    QFETCH(QString, name);

    TForm1 f;
    QObject *o = componentNamed(f, object);
    QVERIFY(o);
    QCOMPARE(accessibleText(o, QAccessible::Name), name);
}

void tst_Accessibility::cellsReadWhatTheyShow()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=6", "Next"})); // n := 6, s := ''
    QCOMPARE(accessibleText(f.z_n, QAccessible::Value), QStringLiteral("6"));
    QCOMPARE(accessibleText(f.z_n, QAccessible::Name), QStringLiteral("n: 6"));
    QCOMPARE(accessibleText(f.z_s, QAccessible::Value), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(f.z_n)->role(), QAccessible::StaticText);
}

void tst_Accessibility::cellsReadAnyValueWhole_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("text"); // shown first; the null string keeps what it shows

    QTest::newRow("n at start-up") << "z_n"
                                   << "n" << QString();
    QTest::newRow("n, a value too wide to see whole") << "z_n"
                                                      << "n"
                                                      << "2147483647";
    QTest::newRow("a, one digit") << "z_a"
                                  << "a"
                                  << "1";
    QTest::newRow("s, binary digits") << "z_s"
                                      << "s"
                                      << "1101";
    QTest::newRow("s, empty") << "z_s"
                              << "s" << QStringLiteral("");
}

// What a screen reader reads from a cell is its variable and what the cell shows, whole even
// where the picture cuts it; a label reads as its text.
void tst_Accessibility::cellsReadAnyValueWhole()
{
    QFETCH(QString, cell);
    QFETCH(QString, variable);
    QFETCH(QString, text);

    TForm1 f;
    auto *p = f.findChild<Panel *>(cell);
    QVERIFY(p);
    if (!text.isNull())
        TForm1Probe::showValue(f, p, text, true);
    const QString shown = text.isNull() ? QStringLiteral("?!") : text;
    QCOMPARE(p->caption(), shown);
    QCOMPARE(accessibleText(p, QAccessible::Value), shown);
    QCOMPARE(accessibleText(p, QAccessible::Name), variable + QStringLiteral(": ") + shown);
    QCOMPARE(accessibleText(f.Label4, QAccessible::Name), f.Label4->text());
}

void tst_Accessibility::windowReadsAsAFrame()
{
    TForm1 f;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name),
             QStringLiteral("Циклы с условием. Двоичная запись числа."));
    // The window's own parts keep theirs.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.bbStart)->role(), QAccessible::Button);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.mOut)->role(), QAccessible::EditableText);
}

// Each listing line reads as its number and its text, "10:   while n>0 do".
void tst_Accessibility::linesReadWithTheirNumbers()
{
    TForm1 f;
    const QList<ListingRow> rows = listingRows(f);
    QCOMPARE(rows.size(), listing.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(accessibleText(rows[i], QAccessible::Name),
                 QStringLiteral("%1: %2").arg(i + 1).arg(listing[i]));
        QCOMPARE(accessibleText(rows[i], QAccessible::Value), listing[i]);
    }
}

// A flat review walks the tree in order: it meets every listing line once, with its number, and
// never a number on its own.
void tst_Accessibility::numbersAreNotReadApart()
{
    TForm1 f;
    // Shown but not activated: it is also read on X11, where no window manager activates it.
    QVERIFY(showAndWait(f));
    QStringList read;
    QList<QObject *> reached;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        if (!iface)
            return;
        reached << iface->object();
        if (iface->role() == QAccessible::StaticText)
            read << iface->text(QAccessible::Name);
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&f));

    QStringList lines;
    for (int i = 0; i < listing.size(); ++i)
        lines << QStringLiteral("%1: %2").arg(i + 1).arg(listing[i]);
    const qsizetype first = read.indexOf(lines.first());
    QVERIFY2(first >= 0, qPrintable(read.join(QLatin1String(" | "))));
    QCOMPARE(read.mid(first, lines.size()), lines);
    for (const QString &name : read) {
        bool isNumber = false;
        name.trimmed().toInt(&isNumber);
        QVERIFY2(!isNumber, qPrintable(name));
    }
    QVERIFY(!reached.contains(numberRows(f).first().column()));
    QVERIFY(reached.contains(f.NPanel));
}

void tst_Accessibility::executedLineIsAnnounced()
{
    TForm1 f;
    const QList<ListingRow> rows = listingRows(f);
    f.bbStart->click();
    QVERIFY(isSelected(rows[6]));
    QVERIFY(!isSelected(rows[7]));
    QCOMPARE(accessibleText(rows[6], QAccessible::Name),
             QStringLiteral("7:   write('Введите N: ');"));

    QVERIFY(play(f, {"Next="})); // an empty entry: the run stops
    QVERIFY(!isSelected(rows[6]));
    QVERIFY(!isSelected(rows[7]));
}

// Qt delivers accessibility events only where a platform bridge is active (AT-SPI on Linux
// desktops, UI Automation on Windows); the offscreen platform has none, so this runs for real
// in the test on Xvfb with an accessibility bus (tst_accessibility_x11).
void tst_Accessibility::changesAreAnnounced()
{
    if (!QAccessible::isActive() && !bridgeExpected())
        QSKIP("no accessibility bridge is active on this platform");
    TForm1 f;
    const QList<ListingRow> rows = listingRows(f);
    f.bbStart->click();
    QVERIFY(wasHeard(QAccessible::Selection, rows[6].column(), 6));
    heard.clear();
    QVERIFY(play(f, {"Next=6"}));
    QVERIFY(wasHeard(QAccessible::NameChanged, f.z_n));
    // The screen's new text reaches the reader through the text edit's own events.
    QVERIFY(std::any_of(heard.cbegin(), heard.cend(), [&](const Heard &h) {
        return h.object == f.mOut &&
               (h.type == QAccessible::TextInserted || h.type == QAccessible::TextUpdated ||
                h.type == QAccessible::TextRemoved);
    }));
}

// The notice that a zoom step does not fit is read as a notification and sent as an alert.
void tst_Accessibility::zoomWithoutRoomIsAnnounced()
{
    if (!QAccessible::isActive() && !bridgeExpected())
        QSKIP("no accessibility bridge is active on this platform");
    TForm1 f;
    QVERIFY(showAndWait(f));
    auto *notice = f.findChild<QLabel *>(QStringLiteral("notice"));
    auto *zoomIn = f.findChild<QAction *>(QStringLiteral("zoomIn"));
    QVERIFY(notice && zoomIn);
    // Up to the largest step that fits, and once more.
    for (int i = 0; i < 7 && !notice->isVisible(); ++i)
        zoomIn->trigger();
    QVERIFY(notice->isVisible());
    QVERIFY(wasHeard(QAccessible::Alert, notice));
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(notice);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Notification);
    QCOMPARE(iface->text(QAccessible::Name), notice->text());
}

void tst_Accessibility::wholeRunByKeyboard_data()
{
    QTest::addColumn<Qt::Key>("press");
    QTest::newRow("space") << Qt::Key_Space;
    QTest::newRow("enter") << Qt::Key_Return;
}

// Tab from the tab strip reaches the screen, then Start; the key presses it, and further Tabs
// reach Next, which the key presses until the run ends.
void tst_Accessibility::wholeRunByKeyboard()
{
    QFETCH(Qt::Key, press);

    TForm1 f;
    QVERIFY(showActive(f));
    f.PageControl1->tabBar()->setFocus();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.mOut);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.bbStart);
    QTest::keyClick(f.bbStart, press);
    QCOMPARE(screenLines(f), QStringList({screenPrompt}));

    // Start is disabled now, so the focus has moved on; Tab round to Next.
    for (int i = 0; i < 10 && QApplication::focusWidget() != f.bbNext; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.bbNext);

    {
        BoxAnswer box(QStringLiteral("5"), Answer::PressEnter);
        for (int i = 0; i < 100 && f.bbNext->isEnabled(); ++i)
            QTest::keyClick(f.bbNext, press);
        QVERIFY(box.answered());
    }
    QCOMPARE(screenLines(f), QStringList({screenPrompt + "5", screenResult(QStringLiteral("101")),
                                          screenFinished}));
}

void tst_Accessibility::zoomKeepsWhatIsReadWhereItIsDrawn_data()
{
    QTest::addColumn<int>("zoomIns");
    QTest::addColumn<int>("percent");
    QTest::newRow("125 %") << 1 << 125;
    QTest::newRow("150 %") << 2 << 150;
    QTest::newRow("200 %") << 4 << 200;
}

// A reader that shows where it reads (a magnifier following it, a highlight round the object)
// asks for each object's extents on the screen: at every zoom they are where the object is
// drawn, and what the objects read is what it was.
void tst_Accessibility::zoomKeepsWhatIsReadWhereItIsDrawn()
{
    QFETCH(int, zoomIns);
    QFETCH(int, percent);

    TForm1 f;
    QVERIFY(showActive(f));
    const QList<ListingRow> rows = listingRows(f);
    QVERIFY(play(f, {"Start", "Next=13", "Next", "Next", "Next"})); // at line 12, a := n mod 2
    QVERIFY(isSelected(rows[11]));
    QStringList namesBefore;
    for (const ListingRow &row : rows)
        namesBefore << accessibleText(row, QAccessible::Name);
    const QString cellBefore = accessibleText(f.z_a, QAccessible::Name);

    QVERIFY(activate(f));
    for (int i = 0; i < zoomIns; ++i)
        QTest::keyClick(&f, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(qRound(f.designFactor() * 100), percent);

    // Every object in the tree, widget or tab, against the widget's place on the screen; each
    // listing line against its row of the code column, one line of the rows' font high.
    const int rowHeight = lineMetrics(rows[0].font()).height();
    const auto rowOnScreen = [&](int i) {
        return QRect(f.CodePanel->mapToGlobal(QPoint(0, i * rowHeight)),
                     QSize(f.CodePanel->width(), rowHeight));
    };
    int widgets = 0;
    QList<int> linesPlaced;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
        if (!iface)
            return;
        if (!iface->object() && iface->parent() && iface->parent()->object() == rows[0].column()) {
            const int i = iface->parent()->indexOfChild(iface);
            QCOMPARE(iface->rect(), rowOnScreen(i));
            linesPlaced << i + 1;
        }
        if (auto *w = qobject_cast<QWidget *>(iface->object()); w && w->isVisible()) {
            const QRect drawn(w->mapToGlobal(QPoint(0, 0)), w->size());
            QVERIFY2(iface->rect() == drawn,
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5, read at %6,%7 %8x%9")
                                    .arg(w->objectName().isEmpty() ? iface->text(QAccessible::Name)
                                                                   : w->objectName())
                                    .arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())
                                    .arg(iface->rect().x())
                                    .arg(iface->rect().y())
                                    .arg(iface->rect().width())
                                    .arg(iface->rect().height())));
            ++widgets;
        }
        for (int i = 0; i < iface->childCount(); ++i)
            walk(iface->child(i));
    };
    walk(QAccessible::queryAccessibleInterface(&f));
    QVERIFY(widgets > 20);
    QCOMPARE(linesPlaced.size(), listing.size());
    for (qsizetype i = 0; i < linesPlaced.size(); ++i)
        QCOMPARE(linesPlaced[i], int(i + 1));

    QTabBar *tabs = f.PageControl1->tabBar();
    QAccessibleInterface *tabList = QAccessible::queryAccessibleInterface(tabs);
    // The tabs come first, the strip's scroll buttons after them.
    QVERIFY(tabList->childCount() >= tabs->count());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabList->child(i)->role(), QAccessible::PageTab);
        const QRect tab = tabs->tabRect(i);
        QCOMPARE(tabList->child(i)->rect(), QRect(tabs->mapToGlobal(tab.topLeft()), tab.size()));
    }

    // A point in the middle of a row, a cell, a button or the screen leads down to that object.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f);
    const QPoint lineMiddle = rowOnScreen(11).center();
    QAccessibleInterface *reached = window;
    while (QAccessibleInterface *below = reached->childAt(lineMiddle.x(), lineMiddle.y()))
        reached = below;
    QCOMPARE(reached, rows[11].accessible());
    for (QWidget *w : std::initializer_list<QWidget *>{f.z_a, f.bbNext, f.mOut}) {
        const QPoint middle = w->mapToGlobal(w->rect().center());
        QList<QObject *> path;
        for (QAccessibleInterface *at = window; at; at = at->childAt(middle.x(), middle.y()))
            path << at->object();
        QVERIFY2(path.contains(w), qPrintable(w->objectName()));
    }

    QStringList namesAfter;
    for (const ListingRow &row : rows)
        namesAfter << accessibleText(row, QAccessible::Name);
    QCOMPARE(namesAfter, namesBefore);
    QCOMPARE(accessibleText(f.z_a, QAccessible::Name), cellBefore);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(isSelected(rows[i]), i == 11);
}

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
