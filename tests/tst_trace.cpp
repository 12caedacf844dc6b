// The trace table: a row per executed step of whole runs against a reference worked out here,
// the sentences for every kind of step, step back, Stop and the next Start, the window's place,
// zoom and keys, and the exports' exact bytes and the handout's text.

#include "accessible.h"
#include "formprobe.h"
#include "traceexport.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <QAccessible>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

using namespace probe;

namespace {

const QString tab = QStringLiteral("\t");

// The table as tab-separated lines, without the titles: what a user pastes.
QStringList tableLines(const TForm1 &f)
{
    QStringList lines = traceAsTsv(*f.traceModel()).split(QLatin1Char('\n'));
    lines.removeFirst(); // the titles
    lines.removeLast();  // after the last line feed
    return lines;
}

QStringList toldSentences(const TForm1 &f)
{
    QStringList told;
    for (const TraceStep &step : f.traceModel()->steps())
        told << sentence(step);
    return told;
}

// The table's rows for a whole run with entry, but the sentences: worked out from the
// program's text, as a student fills the table in on paper.
QStringList referenceRows(qint32 n)
{
    QStringList rows;
    QString nText, aText, sText;
    qint32 a = 0;
    QString s;
    const auto row = [&](int line, const QString &statement, const QString &condition,
                         const QString &printed) {
        rows << QStringList{QString::number(rows.size() + 1),
                            line ? QString::number(line) : QString(),
                            statement,
                            condition,
                            nText,
                            aText,
                            sText,
                            printed}
                    .join(tab);
    };
    row(7, "write('Введите N: ');", "", "Введите N: ");
    nText = QString::number(n);
    row(8, "readln(n);", "", "");
    sText = "''";
    row(9, "s := '';", "", "");
    for (;;) {
        const QString test = QStringLiteral("%1 > 0 — %2")
                                 .arg(n)
                                 .arg(n > 0 ? QStringLiteral("истина") : QStringLiteral("ложь"));
        row(10, "while n>0 do", test, "");
        if (n <= 0)
            break;
        a = n % 2;
        aText = QString::number(a);
        row(12, "a := n mod 2;", "", "");
        s = QString::number(a) + s;
        sText = "'" + s + "'";
        row(13, "s := IntToStr(a) + s;", "", "");
        n /= 2;
        nText = QString::number(n);
        row(14, "n := n div 2;", "", "");
    }
    row(16, "writeln('В двоичной = ', s);", "", "В двоичной  = " + s);
    row(17, "end.", "", "");
    return rows;
}

// The rows as the table has them, the sentence column left out.
QStringList withoutSentences(const QStringList &lines)
{
    QStringList cut;
    for (const QString &line : lines)
        cut << line.section(tab, 0, TraceModel::Sentence);
    return cut;
}

// Answers the save dialog that the next export opens with path, as a user who types the name
// and presses Save; a box that says the file was not written is answered too, its text kept.
class SaveAnswer
{
public:
    explicit SaveAnswer(const QString &path)
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this, path] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && dialog->isVisible()) {
                dialog->selectFile(path);
                auto *buttons = dialog->findChild<QDialogButtonBox *>();
                QPushButton *save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
                if (!save)
                    return;
                save->click();
                m_dialogAnswered = true;
            } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
                m_failure = box->text();
                box->accept();
            }
        });
        m_poll.start();
    }
    bool dialogAnswered() const { return m_dialogAnswered; }
    QString failure() const { return m_failure; }

private:
    QTimer m_poll;
    bool m_dialogAnswered = false;
    QString m_failure;
};

// What came of a click on one of w's save buttons, answered with path.
struct Saved {
    bool dialogAnswered = false;
    QString failure; // the text of the box that says the file was not written, if one came
};

Saved saveWith(TraceWindow *w, const char *button, const QString &path)
{
    SaveAnswer answer(path);
    QTest::mouseClick(w->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    return {answer.dialogAnswered(), answer.failure()};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

} // namespace

class tst_Trace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeRuns_data();
    void wholeRuns();
    void sentences_data();
    void sentences();
    void marksAsTheWindowMarks();
    void backRemovesTheLastRow();
    void stopKeepsTheTableUntilStart();
    void badEntryRowSaysSo();
    void automaticStepsAreRows();

    void keysOpenAndCloseTheWindow_data();
    void keysOpenAndCloseTheWindow();
    void opensBesideTheWindow();
    void movesTheWindowAsideWithoutRoom();
    void zoomsWithTheWindow();
    void currentRowIsHighlightedAndInView();
    void openedLateShowsTheCurrentRow();
    void tableKeys();
    void runKeysWorkFromTheTable();
    void readsAsATable();

    void clipboardFormats();
    void csvBytes();
    void csvQuotesWhatNeedsIt_data();
    void csvQuotesWhatNeedsIt();
    void handoutText();
    void failedSaveSaysSoAndKeepsTheTable();
    void mainWindowUnchanged();

private:
    QTemporaryDir m_home;
};

// The save dialogs open in a home of the test's own, not among the user's files, and are Qt's.
void tst_Trace::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(QDir(m_home.path()).mkpath("Documents"));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // Qt's own save dialog, which the test can answer, where the system has one of its own
    // (Windows).
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void tst_Trace::wholeRuns_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("n");

    QTest::newRow("zero: the loop never runs") << "0" << 0;
    QTest::newRow("one: one pass") << "1" << 1;
    QTest::newRow("six") << "6" << 6;
    QTest::newRow("thirteen") << "13" << 13;
    QTest::newRow("$FF, as typed") << "$FF" << 255;
    QTest::newRow("largest integer: 31 passes") << "2147483647" << 2147483647;
    QTest::newRow("negative: the loop never runs") << "-5" << -5;
}

void tst_Trace::wholeRuns()
{
    QFETCH(QString, entry);
    QFETCH(int, n);

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=" + entry, "End"}));
    QCOMPARE(withoutSentences(tableLines(f)), referenceRows(n));
}

void tst_Trace::sentences_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("told");

    QTest::newRow("prompt") << "13" << 1 << "Печатаем «Введите N: »";
    QTest::newRow("reading N") << "13" << 2 << "Вводим N: n := 13";
    QTest::newRow("reading N typed otherwise") << " $ff" << 2 << "Вводим N: « $ff», n := 255";
    QTest::newRow("clearing s") << "13" << 3 << "s := '' — пустая строка";
    QTest::newRow("test true") << "13" << 4
                               << "Проверяем условие n > 0: 13 > 0 — истина, входим в тело цикла";
    QTest::newRow("remainder") << "13" << 5 << "a := n mod 2 = 13 mod 2 = 1";
    QTest::newRow("prepend to empty s") << "13" << 6 << "s := IntToStr(a) + s = '1' + '' = '1'";
    QTest::newRow("halve") << "13" << 7 << "n := n div 2 = 13 div 2 = 6";
    QTest::newRow("halve to zero") << "13" << 19 << "n := n div 2 = 1 div 2 = 0";
    QTest::newRow("remainder of 6") << "13" << 9 << "a := n mod 2 = 6 mod 2 = 0";
    QTest::newRow("prepend to '1'") << "13" << 10 << "s := IntToStr(a) + s = '0' + '1' = '01'";
    QTest::newRow("test false after the loop")
        << "13" << 20 << "Проверяем условие n > 0: 0 > 0 — ложь, выходим из цикла";
    QTest::newRow("result") << "13" << 21 << "Печатаем «В двоичной  = 1101»";
    QTest::newRow("end") << "13" << 22 << "Программа закончена...";
    QTest::newRow("test false at once")
        << "0" << 4 << "Проверяем условие n > 0: 0 > 0 — ложь, тело цикла не выполняется ни разу";
    QTest::newRow("negative N")
        << "-3" << 4 << "Проверяем условие n > 0: -3 > 0 — ложь, тело цикла не выполняется ни разу";
    QTest::newRow("letters") << "abc" << 2
                             << "Ошибка ввода: «abc» — не целое число. Программа закончена...";
    QTest::newRow("trailing blank")
        << "7 " << 2 << "Ошибка ввода: «7 » — не целое число. Программа закончена...";
    QTest::newRow("leading blanks, as typed") << "  9" << 2 << "Вводим N: «  9», n := 9";
    QTest::newRow("empty entry") << "" << 2 << "Ошибка ввода: N не введено. Программа закончена...";
}

void tst_Trace::sentences()
{
    QFETCH(QString, entry);
    QFETCH(int, row);
    QFETCH(QString, told);

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=" + entry, "End"}));
    const QStringList all = toldSentences(f);
    QVERIFY2(row <= all.size(), qPrintable(all.join('\n')));
    QCOMPARE(all[row - 1], told);
    // The table's last column says the same.
    QCOMPARE(tableLines(f)[row - 1].section(tab, TraceModel::Sentence + 1), told);
}

// n, a and s carry the colours the main window gave their cells after the step.
void tst_Trace::marksAsTheWindowMarks()
{
    TForm1 f;
    const TraceModel &model = *f.traceModel();
    const auto background = [&](int row, int column) {
        return model.data(model.index(row, column), Qt::BackgroundRole).value<QBrush>().color();
    };
    const QColor none = QBrush().color();
    QVERIFY(play(f, {"Start", "Next=13"}));
    for (int i = 0; i < 5; ++i) {
        QVERIFY(play(f, {"Next"}));
        const int row = model.rowCount() - 1;
        const struct {
            int column;
            Panel *cell;
        } columns[] = {
            {TraceModel::ValueN, f.z_n}, {TraceModel::ValueA, f.z_a}, {TraceModel::ValueS, f.z_s}};
        for (const auto &c : columns) {
            const QColor shown = f.findChild<Panel *>(c.cell->objectName())->color();
            const QColor expected = shown == idleColor(f) ? none : shown;
            QCOMPARE(background(row, c.column), expected);
        }
    }
    // After the remainder step a is written and n read; a screen reader hears which.
    QVERIFY(play(f, {"Stop", "Start", "Next=13", "Next", "Next", "Next"}));
    const int row = model.rowCount() - 1;
    QCOMPARE(model.steps()[row].step, Step::Remainder);
    QCOMPARE(background(row, TraceModel::ValueA), writtenColor);
    QCOMPARE(background(row, TraceModel::ValueN), readColor);
    QCOMPARE(model.data(model.index(row, TraceModel::ValueA), Qt::AccessibleDescriptionRole),
             QVariant(QStringLiteral("записано")));
    QCOMPARE(model.data(model.index(row, TraceModel::ValueN), Qt::AccessibleDescriptionRole),
             QVariant(QStringLiteral("прочитано")));
}

void tst_Trace::backRemovesTheLastRow()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start", "Next=6", "Next", "Next", "Next"}));
    const QStringList before = tableLines(f);
    QVERIFY(play(f, {"Next"}));
    QCOMPARE(tableLines(f).size(), before.size() + 1);
    QVERIFY(activate(f));
    pressKey(f, Qt::Key_PageUp);
    QCOMPARE(tableLines(f), before);
    QCOMPARE(toldText(&f), toldSentences(f).last());
    // Next performs the step again, with the same row.
    QVERIFY(play(f, {"Next"}));
    QCOMPARE(tableLines(f).size(), before.size() + 1);
    // Back down to the state after Start: the prompt's row alone.
    for (int i = 0; i < 20; ++i)
        pressKey(f, Qt::Key_PageUp);
    QCOMPARE(tableLines(f).size(), 1);
    QCOMPARE(toldSentences(f), QStringList{"Печатаем «Введите N: »"});
}

void tst_Trace::stopKeepsTheTableUntilStart()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=6", "Next", "Next", "Stop"}));
    QCOMPARE(tableLines(f).size(), 4);
    QVERIFY(play(f, {"Start"}));
    QCOMPARE(tableLines(f).size(), 1);
    QVERIFY(play(f, {"Next=2", "End"}));
    const int whole = int(tableLines(f).size());
    QCOMPARE(toldSentences(f).last(), QStringLiteral("Программа закончена..."));
    // The end of a run keeps it too, and Auto starts a new one.
    QVERIFY(play(f, {"Auto"}));
    QCOMPARE(tableLines(f).size(), 1);
    QVERIFY(whole > 1);
}

void tst_Trace::badEntryRowSaysSo()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=12x"}));
    const QStringList lines = tableLines(f);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].section(tab, 0, TraceModel::Printed + 1),
             QStringList({"2", "8", "readln(n);", "", "", "", "", ""}).join(tab));
    const TraceModel &model = *f.traceModel();
    QCOMPARE(model.data(model.index(1, TraceModel::Statement), Qt::BackgroundRole)
                 .value<QBrush>()
                 .color(),
             TraceModel::badEntryColour());
}

void tst_Trace::automaticStepsAreRows()
{
    TForm1 f;
    QVERIFY(play(f, {"Auto", "Tick=3", "End"}));
    QCOMPARE(withoutSentences(tableLines(f)), referenceRows(3));
}

void tst_Trace::keysOpenAndCloseTheWindow_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("F12") << QKeyCombination(Qt::Key_F12);
    QTest::newRow("Ctrl+T") << QKeyCombination(Qt::CTRL, Qt::Key_T);
}

void tst_Trace::keysOpenAndCloseTheWindow()
{
    QFETCH(QKeyCombination, key);

    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(!f.traceWindow());
    pressKey(f, key);
    TraceWindow *w = f.traceWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Трассировочная таблица"));
    QVERIFY(!w->isModal());
    QVERIFY(w->minimumWidth() < w->maximumWidth()); // resizable
    // The same key closes it, from the table's window too.
    QVERIFY(activate(*w));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, key.key(),
                    key.keyboardModifiers());
    QVERIFY(!w->isVisible());
    QVERIFY(activate(f));
    pressKey(f, key);
    QVERIFY(w->isVisible());
}

void tst_Trace::opensBesideTheWindow()
{
    TForm1 f;
    QVERIFY(showActive(f));
    const QRect before = f.frameGeometry();
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    // The centred window has room beside it on the 2560-pixel screen: it stays, and the table
    // takes the rest of the width on its right and the free area's height.
    const QRect free = f.screen()->availableGeometry();
    const QRect form = f.frameGeometry();
    const QRect table = w->frameGeometry();
    QCOMPARE(form, before);
    QCOMPARE(table.left(), form.right() + 1);
    QCOMPARE(table.right(), free.right());
    QCOMPARE(table.top(), free.top());
    QCOMPARE(table.bottom(), free.bottom());
}

// At 200 % neither side of the main window has room for the table on a 2560-pixel screen: the
// main window goes to the screen's left edge, the table beside it, and the main window goes
// back when the table closes.
void tst_Trace::movesTheWindowAsideWithoutRoom()
{
    TForm1 f;
    QVERIFY(showActive(f));
    for (int i = 0; i < 4; ++i)
        pressKey(f, QKeyCombination(Qt::CTRL, Qt::Key_Plus));
    QCOMPARE(f.designFactor(), 2.0);
    const QRect before = f.frameGeometry();
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    const QRect free = f.screen()->availableGeometry();
    const QRect form = f.frameGeometry();
    const QRect table = w->frameGeometry();
    QCOMPARE(form.size(), before.size());
    QCOMPARE(form.left(), free.left());
    QVERIFY(!form.intersects(table));
    QCOMPARE(table.left(), form.right() + 1);
    QVERIFY(free.contains(table));
    pressKey(f, Qt::Key_F12);
    QVERIFY(!w->isVisible());
    QCOMPARE(f.frameGeometry(), before);
}

void tst_Trace::zoomsWithTheWindow()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QTableView *table = tableOf(w);
    const int pixels = table->font().pixelSize();
    const QSize size = w->size();
    // Ctrl+Plus pressed in the table's window zooms both.
    QVERIFY(activate(*w));
    QTest::keyClick(table, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(f.designFactor(), 1.25);
    QCOMPARE(table->font().pixelSize(), qRound(pixels * 1.25));
    QVERIFY(w->width() > size.width());
    QCOMPARE(table->font().family(), designFont("Tahoma", 16).family());
    QTest::keyClick(table, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(f.designFactor(), 1.0);
    QCOMPARE(table->font().pixelSize(), pixels);
    QCOMPARE(w->size(), size);
}

void tst_Trace::currentRowIsHighlightedAndInView()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(f));
    QTableView *table = tableOf(w);
    auto *line = w->findChild<QLabel *>(QStringLiteral("traceSentence"));
    QVERIFY(play(f, {"Start", "Next=2147483647"}));
    for (int i = 0; i < 60; ++i)
        QVERIFY(play(f, {"Next"}));
    const int last = table->model()->rowCount() - 1;
    QCOMPARE(last, 61);
    QCOMPARE(table->currentIndex().row(), last);
    QVERIFY(table->selectionModel()->isRowSelected(last, QModelIndex()));
    const QRect shown = table->visualRect(table->model()->index(last, 0));
    QVERIFY(table->viewport()->rect().contains(shown));
    QCOMPARE(line->text(), toldSentences(f).last());
    // The row is marked by a frame round it (tst_tracetable), not by the selection's fill.
    const QImage picture = table->viewport()->grab().toImage();
    const QRect cell = table->visualRect(table->model()->index(last, TraceModel::Condition));
    QVERIFY(countPixels(picture, QColor(0, 0, 128), cell) > cell.width());
}

// A table opened after many steps shows the current row, not its top.
void tst_Trace::openedLateShowsTheCurrentRow()
{
    TForm1 f;
    QVERIFY(showActive(f));
    QVERIFY(play(f, {"Start", "Next=2147483647"}));
    for (int i = 0; i < 60; ++i)
        QVERIFY(play(f, {"Next"}));
    QVERIFY(activate(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QTableView *table = tableOf(w);
    const QModelIndex current = table->model()->index(table->model()->rowCount() - 1, 0);
    QCOMPARE(table->currentIndex(), current);
    TRY_VERIFY(table->viewport()->rect().contains(table->visualRect(current)));
}

void tst_Trace::tableKeys()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=13", "End"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QTableView *table = tableOf(w);
    table->setFocus();
    const int last = table->model()->rowCount() - 1;
    QCOMPARE(table->currentIndex().row(), last);
    QTest::keyClick(table, Qt::Key_Up);
    QCOMPARE(table->currentIndex().row(), last - 1);
    QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(table->currentIndex().row(), 0);
    // Page Up and Page Down are the run's keys, in this window too; the table pages with Ctrl.
    QTest::keyClick(table, Qt::Key_PageDown, Qt::ControlModifier);
    QVERIFY(table->currentIndex().row() > 1);
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(table->currentIndex().row(), last);
    QTest::keyClick(table, Qt::Key_PageUp, Qt::ControlModifier);
    QVERIFY(table->currentIndex().row() < last - 1);
    QCOMPARE(table->model()->rowCount(), last + 1);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), traceAsTsv(*f.traceModel()));
}

// F8 steps while the table has the focus, and Page Up steps back there too.
void tst_Trace::runKeysWorkFromTheTable()
{
    TForm1 f;
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QVERIFY(activate(*w));
    QTableView *table = tableOf(w);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_F8);
    QCOMPARE(table->model()->rowCount(), 1);
    {
        BoxAnswer box("6");
        QTest::keyClick(table, Qt::Key_F8);
        QVERIFY(box.answered());
    }
    QVERIFY(activate(*w));
    QTest::keyClick(table, Qt::Key_F8);
    QCOMPARE(table->model()->rowCount(), 3);
    QTest::keyClick(table, Qt::Key_PageUp);
    QCOMPARE(table->model()->rowCount(), 2);
    QTest::keyClick(table, Qt::Key_F8);
    QTest::keyClick(table, Qt::Key_F8, Qt::ShiftModifier);
    QCOMPARE(table->model()->rowCount(), 2);
}

void tst_Trace::readsAsATable()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=6", "Next", "Next", "Next"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tableOf(w));
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Трассировочная таблица"));
    QAccessibleTableInterface *t = iface->tableInterface();
    QVERIFY(t);
    QCOMPARE(t->rowCount(), 5);
    QCOMPARE(t->columnCount(), int(TraceModel::Columns));
    QAccessibleInterface *cell = t->cellAt(4, TraceModel::ValueA);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("a: 0, записано"));
    QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("записано"));
    QAccessibleTableCellInterface *c = cell->tableCellInterface();
    QVERIFY(c);
    // Qt makes the header cells anew for each question and leaves them to the asker.
    const auto name = [](const QList<QAccessibleInterface *> &cells) {
        const QString told = cells.isEmpty() ? QString() : cells.first()->text(QAccessible::Name);
        for (QAccessibleInterface *header : cells)
            QAccessible::deleteAccessibleInterface(
                QAccessible::registerAccessibleInterface(header));
        return told;
    };
    QCOMPARE(name(c->columnHeaderCells()), QStringLiteral("a"));
    QCOMPARE(name(c->rowHeaderCells()), QStringLiteral("5"));
    QAccessibleInterface *test = t->cellAt(3, TraceModel::Condition);
    QCOMPARE(test->text(QAccessible::Name), QStringLiteral("Условие n > 0: 6 > 0 — истина"));
}

void tst_Trace::clipboardFormats()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=0", "End"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("copyButton")), Qt::LeftButton);
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime);
    QCOMPARE(mime->text(),
             QStringLiteral(
                 "Шаг\tСтрока\tОператор\tУсловие n > 0\tn\ta\ts\tВывод\tПояснение\n"
                 "1\t7\twrite('Введите N: ');\t\t\t\t\tВведите N: \tПечатаем «Введите N: »\n"
                 "2\t8\treadln(n);\t\t0\t\t\t\tВводим N: n := 0\n"
                 "3\t9\ts := '';\t\t0\t\t''\t\ts := '' — пустая строка\n"
                 "4\t10\twhile n>0 do\t0 > 0 — ложь\t0\t\t''\t\tПроверяем условие n > 0: "
                 "0 > 0 — ложь, тело цикла не выполняется ни разу\n"
                 "5\t16\twriteln('В двоичной = ', s);\t\t0\t\t''\tВ двоичной  = \tПечатаем «В "
                 "двоичной  = »\n"
                 "6\t17\tend.\t\t0\t\t''\t\tПрограмма закончена...\n"));
    // The blanks that HTML would fold (the two in the result, one at a cell's end) are
    // non-breaking ones, so that a word processor shows the texts as the table does.
    QCOMPARE(mime->html(),
             QStringLiteral(
                 "<html><head><meta charset=\"utf-8\"></head><body>\n"
                 "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                 "style=\"border-collapse: collapse; font-size: 9pt\">\n"
                 "<thead><tr><th style=\"width: 4%\">Шаг</th><th style=\"width: "
                 "5%\">Строка</th><th style=\"width: 17%\">Оператор</th><th style=\"width: "
                 "12%\">Условие n &gt; 0</th><th style=\"width: 9%\">n</th><th style=\"width: "
                 "3%\">a</th><th style=\"width: 15%\">s</th><th style=\"width: 12%\">Вывод</"
                 "th><th style=\"width: 23%\">Пояснение</th></tr></thead>\n"
                 "<tbody>\n"
                 "<tr><td>1</td><td>7</td><td>write('Введите N: ');</td><td></td><td></td><td></"
                 "td><td style=\"word-break: break-all\"></td><td>Введите N:&nbsp;</"
                 "td><td>Печатаем «Введите N: »</td></tr>\n"
                 "<tr><td>2</td><td>8</td><td>readln(n);</td><td></td><td "
                 "bgcolor=\"#ffff00\">0</td><td></td><td style=\"word-break: break-all\"></"
                 "td><td></td><td>Вводим N: n := 0</td></tr>\n"
                 "<tr><td>3</td><td>9</td><td>s := '';</td><td></td><td>0</td><td></td><td "
                 "bgcolor=\"#ffff00\" style=\"word-break: break-all\">''</td><td></td><td>s := "
                 "'' — пустая строка</td></tr>\n"
                 "<tr><td>4</td><td>10</td><td>while n&gt;0 do</td><td>0 &gt; 0 — "
                 "ложь</td><td bgcolor=\"#ffc280\">0</td><td></td><td style=\"word-break: "
                 "break-all\">''</td><td></td><td>Проверяем условие n &gt; 0: 0 &gt; 0 — ложь, "
                 "тело цикла не выполняется ни разу</td></tr>\n"
                 "<tr><td>5</td><td>16</td><td>writeln('В двоичной = ', s);</td><td></"
                 "td><td>0</td><td></td><td bgcolor=\"#ffc280\" style=\"word-break: "
                 "break-all\">''</td><td>В двоичной &nbsp;=&nbsp;</td><td>Печатаем «В двоичной "
                 "&nbsp;= »</td></tr>\n"
                 "<tr><td>6</td><td>17</td><td>end.</td><td></td><td>0</td><td></td><td "
                 "style=\"word-break: break-all\">''</td><td></td><td>Программа "
                 "закончена...</td></tr>\n"
                 "</tbody>\n</table>\n"
                 "</body></html>\n"));
}

void tst_Trace::csvBytes()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=1", "End"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = dir.filePath("урок.csv");
    const Saved saved = saveWith(w, "saveCsvButton", path);
    QVERIFY(saved.dialogAnswered);
    QCOMPARE(saved.failure, QString());
    const QByteArray expected =
        "\xEF\xBB\xBF"
        "Шаг;Строка;Оператор;Условие n > 0;n;a;s;Вывод;Пояснение\r\n"
        "1;7;\"write('Введите N: ');\";;;;;Введите N: ;Печатаем «Введите N: »\r\n"
        "2;8;\"readln(n);\";;1;;;;Вводим N: n := 1\r\n"
        "3;9;\"s := '';\";;1;;'';;s := '' — пустая строка\r\n"
        "4;10;while n>0 do;1 > 0 — истина;1;;'';;Проверяем условие n > 0: 1 > 0 — "
        "истина, входим в тело цикла\r\n"
        "5;12;\"a := n mod 2;\";;1;1;'';;a := n mod 2 = 1 mod 2 = 1\r\n"
        "6;13;\"s := IntToStr(a) + s;\";;1;1;'1';;s := IntToStr(a) + s = '1' + '' = '1'\r\n"
        "7;14;\"n := n div 2;\";;0;1;'1';;n := n div 2 = 1 div 2 = 0\r\n"
        "8;10;while n>0 do;0 > 0 — ложь;0;1;'1';;Проверяем условие n > 0: 0 > 0 — ложь, "
        "выходим из цикла\r\n"
        "9;16;\"writeln('В двоичной = ', s);\";;0;1;'1';В двоичной  = 1;Печатаем «В двоичной  = "
        "1»\r\n"
        "10;17;end.;;0;1;'1';;Программа закончена...\r\n";
    QCOMPARE(fileBytes(path), expected);
    // The key saves the same.
    const QString again = dir.filePath("again.csv");
    {
        SaveAnswer answer(again);
        QVERIFY(activate(*w));
        QTest::keyClick(tableOf(w), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(answer.dialogAnswered());
    }
    QCOMPARE(fileBytes(again), expected);
}

void tst_Trace::csvQuotesWhatNeedsIt_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("sentenceField");

    QTest::newRow("a semicolon") << "1;2"
                                 << QByteArray("\"Ошибка ввода: «1;2» — не целое число. Программа "
                                               "закончена...\"");
    QTest::newRow("a quote, doubled") << "\"7\""
                                      << QByteArray("\"Ошибка ввода: «\"\"7\"\"» — не целое число. "
                                                    "Программа закончена...\"");
    QTest::newRow("both") << "1;\"2\""
                          << QByteArray("\"Ошибка ввода: «1;\"\"2\"\"» — не целое число. "
                                        "Программа закончена...\"");
}

void tst_Trace::csvQuotesWhatNeedsIt()
{
    QFETCH(QString, entry);
    QFETCH(QByteArray, sentenceField);

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=" + entry}));
    const QByteArray csv = traceAsCsv(*f.traceModel());
    const QByteArray last = "2;8;\"readln(n);\";;;;;;" + sentenceField + "\r\n";
    QVERIFY2(csv.endsWith(last), csv.constData());
}

void tst_Trace::handoutText()
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=13", "End"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = dir.filePath("handout.pdf");
    QVERIFY(saveWith(w, "savePdfButton", path).dialogAnswered);
    QVERIFY(fileBytes(path).startsWith("%PDF-"));

    QProcess info;
    info.start("pdfinfo", {path});
    QVERIFY(info.waitForFinished());
    const QString about = QString::fromUtf8(info.readAllStandardOutput());
    QVERIFY2(about.contains(QRegularExpression("Page size: +84[12](\\.\\d+)? x 595(\\.\\d+)? pts")),
             qPrintable(about)); // A4

    QProcess extract;
    extract.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    QVERIFY(extract.waitForFinished());
    QCOMPARE(extract.exitCode(), 0);
    // Words as the text extractor finds them, whatever the columns' layout.
    const QString text = QString::fromUtf8(extract.readAllStandardOutput()).simplified();
    const auto has = [&text](const QString &what) {
        return text.contains(what.simplified());
    };
    for (int i = 0; i < listing.size(); ++i) {
        const QString numbered = QStringLiteral("%1 %2").arg(i + 1).arg(listing[i]);
        QVERIFY2(has(numbered), qPrintable(numbered));
    }
    QVERIFY(has("N = 13"));
    QVERIFY(has("Трассировочная таблица"));
    for (const QString &told : toldSentences(f))
        QVERIFY2(has(told) || told.size() > 40, qPrintable(told));
    QVERIFY(has("Результат: В двоичной = 1101"));
}

void tst_Trace::failedSaveSaysSoAndKeepsTheTable()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=6", "Next"}));
    QVERIFY(showActive(f));
    TraceWindow *w = openTable(f);
    QVERIFY(w);
    const QStringList before = tableLines(f);
    // A folder that is not there: the write fails, even for root.
    QTemporaryDir dir;
    const QString path = dir.filePath("gone/trace.csv");
    const Saved saved = saveWith(w, "saveCsvButton", path);
    QVERIFY(saved.dialogAnswered);
    QVERIFY2(
        saved.failure.startsWith(
            QStringLiteral("Не удалось записать файл «%1»").arg(QDir::toNativeSeparators(path))),
        qPrintable(saved.failure));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(tableLines(f), before);
    QVERIFY(w->isVisible());
}

// The table's window changes nothing of the main window's picture.
void tst_Trace::mainWindowUnchanged()
{
    TForm1 plain;
    TForm1 f;
    QVERIFY(showAndWait(plain));
    QVERIFY(showActive(f));
    QVERIFY(play(plain, {"Start", "Next=13", "Next", "Next"}));
    QVERIFY(play(f, {"Start", "Next=13"}));
    QVERIFY(activate(f));
    QVERIFY(openTable(f));
    QVERIFY(play(f, {"Next", "Next"}));
    waitForStyleTransitions(&plain);
    waitForStyleTransitions(&f);
    QCOMPARE(f.Panel8->grab().toImage(), plain.Panel8->grab().toImage());
    QCOMPARE(f.Panel2->grab().toImage(), plain.Panel2->grab().toImage());
}

QTEST_MAIN(tst_Trace)
#include "tst_trace.moc"
