// The lesson on paper: the handout and the worksheet as PDF, read back page by page with
// poppler's pdfinfo, pdftotext and pdftoppm: how many pages, the header on each, rows never
// split, the cells' colours, nothing past the margin, the worksheet's empty cells and the
// buttons, key and menu entry that save it.

#include "formprobe.h"
#include "handout.h"
#include "tracemodel.h"
#include "tracewindow.h"

#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

using namespace probe;

namespace {

// The PDF's texts and pages, from a file of its own.
class Pdf
{
public:
    explicit Pdf(const QByteArray &bytes)
    {
        m_path = m_dir.filePath(QStringLiteral("sheet.pdf"));
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    int pages() const
    {
        const QString about = run("pdfinfo", {m_path});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(about);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // Page k's text in the order it was painted, every blank and line break left out: a cell's
    // lines come together, so a row reads as its cells one after another.
    QString paintedText(int k) const
    {
        QString text = run("pdftotext", {"-raw", "-enc", "UTF-8", "-f", QString::number(k), "-l",
                                         QString::number(k), m_path, "-"});
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        return text;
    }

    // Page k's text as laid out, blanks kept as far as the extractor keeps them.
    QString layoutText(int k) const
    {
        return run("pdftotext", {"-layout", "-enc", "UTF-8", "-f", QString::number(k), "-l",
                                 QString::number(k), m_path, "-"});
    }

    // Page k at dpi dots per inch.
    QImage picture(int k, int dpi) const
    {
        const QString stem = m_dir.filePath(QStringLiteral("page%1").arg(k));
        run("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(k), "-l",
                         QString::number(k), "-singlefile", m_path, stem});
        return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    struct Word {
        QString text;
        qreal left, top, right, bottom;
    };
    // The words of page k in the order they were painted, with where they stand in points.
    QList<Word> words(int k) const
    {
        const QString xml = run("pdftotext", {"-bbox", "-raw", "-f", QString::number(k), "-l",
                                              QString::number(k), m_path, "-"});
        QList<Word> all;
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                           "yMax=\"([\\d.]+)\">([^<]*)<"));
        for (auto it = word.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            all << Word{m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                        m.captured(3).toDouble(), m.captured(4).toDouble()};
        }
        return all;
    }

    // The tops of the numbers in the table's first column on page k, in points, under its
    // header: where its rows begin.
    QList<qreal> stepTops(int k) const
    {
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        QList<qreal> tops;
        qreal headerTop = -1, headerRight = 0;
        for (const Word &w : words(k)) {
            if (w.text == QStringLiteral("Шаг")) {
                headerTop = w.top;
                headerRight = w.right;
            } else if (headerTop >= 0 && w.top > headerTop && w.right <= headerRight + 4 &&
                       number.match(w.text).hasMatch()) {
                tops << w.top;
            }
        }
        return tops;
    }

private:
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir m_dir;
    QString m_path;
};

QString stripped(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// A row of the handout as painted: its step, then its cells, blanks left out.
QString handoutRow(const TraceStep &step)
{
    QString row = QString::number(step.number);
    for (int c = 0; c < TraceModel::Columns; ++c)
        row += TraceModel::cellText(step, c);
    return stripped(row);
}

QString worksheetRow(const TraceStep &step)
{
    return stripped(QString::number(step.number) + TraceModel::cellText(step, TraceModel::Line) +
                    TraceModel::cellText(step, TraceModel::Statement));
}

const QString handoutHeader = QStringLiteral("ШагСтрокаОператорУсловиеn>0nasВыводПояснение");
const QString worksheetHeader = QStringLiteral("ШагСтрокаОператорУсловиеn>0nasВывод");

bool havePoppler()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty() &&
           !QStandardPaths::findExecutable("pdftoppm").isEmpty();
}

// Pixels of page at least as close to colour as a fill's inside, left of the margin's edge.
int pixelsOf(const QImage &page, const QColor &colour)
{
    int count = 0;
    const QRgb want = colour.rgb();
    for (int y = 0; y < page.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qAbs(qRed(line[x]) - qRed(want)) < 6 && qAbs(qGreen(line[x]) - qGreen(want)) < 6 &&
                qAbs(qBlue(line[x]) - qBlue(want)) < 6)
                ++count;
    }
    return count;
}

// Answers the save dialog that the next export opens with path, as a user would.
class SaveAnswer
{
public:
    explicit SaveAnswer(const QString &path)
    {
        m_poll.setInterval(0);
        QObject::connect(&m_poll, &QTimer::timeout, [this, path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            dialog->selectFile(path);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (QPushButton *save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr) {
                save->click();
                m_answered = true;
            }
        });
        m_poll.start();
    }
    bool answered() const { return m_answered; }

private:
    QTimer m_poll;
    bool m_answered = false;
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_Handout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void handoutPages_data();
    void handoutPages();
    void nothingPastTheMargin_data();
    void nothingPastTheMargin();
    void handoutColours_data();
    void handoutColours();
    void textsAsTheTableShowsThem();
    void worksheetCellsEmpty_data();
    void worksheetCellsEmpty();
    void worksheetFromButtonKeyAndMenu();

private:
    QTemporaryDir m_home;
};

void tst_Handout::initTestCase()
{
    if (!havePoppler())
        QSKIP("poppler-utils (pdftotext, pdftoppm) are not installed");
    QVERIFY(m_home.isValid());
    QVERIFY(QDir(m_home.path()).mkpath("Documents"));
    qputenv("HOME", QFile::encodeName(m_home.path()));
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void tst_Handout::handoutPages_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("most");

    QTest::newRow("13") << "13" << 2;
    QTest::newRow("largest integer, 130 rows") << "2147483647" << 6;
    QTest::newRow("zero") << "0" << 1;
    QTest::newRow("bad entry") << "abc" << 1;
}

// The pages a teacher prints: few, the header on each, every row whole on one page, the listing
// and the first rows on page 1, the result after the last row.
void tst_Handout::handoutPages()
{
    QFETCH(QString, entry);
    QFETCH(int, most);

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=" + entry, "End"}));
    const Pdf pdf(handoutPdf(*f.traceModel()));
    const int pages = pdf.pages();
    QVERIFY2(pages >= 1 && pages <= most, qPrintable(QString::number(pages)));
    QStringList texts;
    for (int k = 1; k <= pages; ++k) {
        texts << pdf.paintedText(k);
        QVERIFY2(texts.last().contains(handoutHeader), qPrintable(QString::number(k)));
        QVERIFY2(texts.last().contains(QStringLiteral("стр.%1из%2").arg(k).arg(pages)),
                 qPrintable(texts.last()));
        // The page's footer is its last line: no row runs into it.
        const QList<Pdf::Word> words = pdf.words(k);
        qreal footerTop = 0, lowest = 0;
        for (const Pdf::Word &w : words)
            if (w.text == QStringLiteral("стр."))
                footerTop = w.top;
        for (const Pdf::Word &w : words)
            if (qAbs(w.top - footerTop) > 0.5 || w.left < 400)
                lowest = qMax(lowest, w.bottom);
        QVERIFY2(footerTop > 0 && lowest < footerTop,
                 qPrintable(QStringLiteral("page %1: %2 under the footer's %3")
                                .arg(k)
                                .arg(lowest)
                                .arg(footerTop)));
    }
    const QList<TraceStep> &steps = f.traceModel()->steps();
    int lastPage = 0;
    for (const TraceStep &step : steps) {
        const QString row = handoutRow(step);
        int on = 0, page = 0;
        for (int k = 0; k < pages; ++k)
            if (texts[k].contains(row)) {
                ++on;
                page = k;
            }
        QVERIFY2(
            on == 1,
            qPrintable(
                QStringLiteral("row %1 whole on %2 pages: %3").arg(step.number).arg(on).arg(row)));
        QVERIFY(page >= lastPage); // in order
        lastPage = page;
    }
    QVERIFY(texts[0].contains(handoutRow(steps.first())));
    for (const QString &line : programListing())
        QVERIFY2(texts[0].contains(stripped(line)), qPrintable(line));
    QVERIFY(texts[0].contains(stripped("N = " + entry)));
    if (entry != "abc")
        QVERIFY(texts.last().contains(stripped("Результат: В двоичной = ")));
}

void tst_Handout::nothingPastTheMargin_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("worksheet");

    QTest::newRow("handout, 13") << "13" << false;
    QTest::newRow("handout, largest integer") << "2147483647" << false;
    QTest::newRow("worksheet, largest integer") << "2147483647" << true;
}

// A4 in landscape with 15 mm on every side: not a dot of ink outside it on any page.
void tst_Handout::nothingPastTheMargin()
{
    QFETCH(QString, entry);
    QFETCH(bool, worksheet);

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=" + entry, "End"}));
    const Pdf pdf(worksheet ? worksheetPdf(*f.traceModel()) : handoutPdf(*f.traceModel()));
    constexpr int dpi = 50;
    const int margin = int(14.5 / 25.4 * dpi); // half a millimetre for the rendering's rounding
    for (int k = 1; k <= pdf.pages(); ++k) {
        const QImage page = pdf.picture(k, dpi);
        QVERIFY(qAbs(page.width() - 297 / 25.4 * dpi) < 2);
        QVERIFY(qAbs(page.height() - 210 / 25.4 * dpi) < 2);
        const QRect inside = page.rect().marginsRemoved(QMargins(margin, margin, margin, margin));
        // The table reaches the right margin, so it was measured for the page, not cut by it.
        int rightmost = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixel(x, y) == qRgb(255, 255, 255))
                    continue;
                QVERIFY2(inside.contains(x, y),
                         qPrintable(QStringLiteral("page %1: ink at %2, %3").arg(k).arg(x).arg(y)));
                rightmost = qMax(rightmost, x);
            }
        QVERIFY2(rightmost > inside.right() - 3, qPrintable(QString::number(rightmost)));
        // Beside the page's number at its foot, nothing: the last row ends above it.
        qreal footerTop = 0;
        for (const Pdf::Word &w : pdf.words(k))
            if (w.text == QStringLiteral("стр."))
                footerTop = w.top;
        QVERIFY(footerTop > 0);
        for (int y = int(footerTop / 72 * dpi) - 1; y < page.height(); ++y)
            for (int x = 0; x < page.width() / 2; ++x)
                QVERIFY2(
                    page.pixel(x, y) == qRgb(255, 255, 255),
                    qPrintable(
                        QStringLiteral("page %1: a row at the foot, %2, %3").arg(k).arg(x).arg(y)));
    }
}

void tst_Handout::handoutColours_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("mark");

    QTest::newRow("written") << "13"
                             << "written";
    QTest::newRow("read") << "13"
                          << "read";
    QTest::newRow("bad entry") << "12x"
                               << "bad";
}

// The cells carry the table's colours on paper too: more of each than the legend's sample has.
void tst_Handout::handoutColours()
{
    QFETCH(QString, entry);
    QFETCH(QString, mark);

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=" + entry, "End"}));
    const TraceModel &model = *f.traceModel();
    const QColor colour = mark == "written" ? model.markColour(CellMark::Written)
                          : mark == "read"  ? model.markColour(CellMark::Read)
                                            : TraceModel::badEntryColour();
    constexpr int dpi = 50;
    const QImage page = Pdf(handoutPdf(model)).picture(1, dpi);
    const int sample = int(4 / 25.4 * dpi) * int(4 / 25.4 * dpi);
    const int found = pixelsOf(page, colour);
    QVERIFY2(found > 4 * sample, qPrintable(QStringLiteral("%1 pixels").arg(found)));
}

// The texts on paper as on screen: the result's two blanks, an entry as typed.
void tst_Handout::textsAsTheTableShowsThem()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next= 13", "End"}));
    const Pdf pdf(handoutPdf(*f.traceModel()));
    // A text extractor folds blanks, so the blanks are read from where the words stand: the
    // gap of two blanks is twice the gap of one.
    int results = 0, entries = 0;
    for (int k = 1; k <= pdf.pages(); ++k) {
        const QList<Pdf::Word> w = pdf.words(k);
        for (qsizetype i = 0; i + 3 < w.size(); ++i) {
            if (w[i].text == "В" && w[i + 1].text == "двоичной" && w[i + 2].text == "=" &&
                w[i + 3].text == "1101") {
                const qreal one = w[i + 1].left - w[i].right;
                const qreal two = w[i + 2].left - w[i + 1].right;
                QVERIFY2(two > 1.6 * one && two < 2.5 * one,
                         qPrintable(QStringLiteral("%1 against %2").arg(two).arg(one)));
                ++results;
            }
            if (w[i].text == "N" && w[i + 1].text == "=" && w[i + 2].text == "13") {
                const qreal one = w[i + 1].left - w[i].right;
                const qreal two = w[i + 2].left - w[i + 1].right;
                QVERIFY2(two > 1.6 * one,
                         qPrintable(QStringLiteral("%1 against %2").arg(two).arg(one)));
                ++entries;
            }
        }
    }
    // The output cell and the note on page 1 (the result under the table is left out here: it
    // would need a page of its own).
    QCOMPARE(results, 2);
    QCOMPARE(entries, 1);
    QVERIFY(pdf.paintedText(1).contains(stripped("Вводим N: « 13», n := 13")));
}

void tst_Handout::worksheetCellsEmpty_data()
{
    QTest::addColumn<QString>("entry");

    QTest::newRow("13") << "13";
    QTest::newRow("largest integer") << "2147483647";
}

// The worksheet: its step, line and statement filled in, every other cell empty and a row tall
// enough to write in; the header on every page.
void tst_Handout::worksheetCellsEmpty()
{
    QFETCH(QString, entry);

    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=" + entry, "End"}));
    const Pdf pdf(worksheetPdf(*f.traceModel()));
    const QList<TraceStep> &steps = f.traceModel()->steps();
    QString expected, painted;
    for (const TraceStep &step : steps)
        expected += worksheetRow(step);
    QList<qreal> tops;
    for (int k = 1; k <= pdf.pages(); ++k) {
        const QString text = pdf.paintedText(k);
        const qsizetype header = text.indexOf(worksheetHeader);
        QVERIFY2(header >= 0, qPrintable(text));
        const qsizetype footer = text.indexOf(QStringLiteral("Бланктрассировочнойтаблицы—стр."));
        QVERIFY(footer > header);
        // Between the header and the footer: the rows' filled cells and nothing else, but the
        // result line to fill in under the last row.
        painted +=
            text.mid(header + worksheetHeader.size(), footer - header - worksheetHeader.size())
                .remove(QRegularExpression(QStringLiteral("Результат:_+")));
        const QList<qreal> pageTops = pdf.stepTops(k);
        for (qsizetype i = 1; i < pageTops.size(); ++i)
            QVERIFY2(pageTops[i] - pageTops[i - 1] >= 7 / 25.4 * 72,
                     qPrintable(QStringLiteral("page %1: rows %2 pt apart")
                                    .arg(k)
                                    .arg(pageTops[i] - pageTops[i - 1])));
        tops << pageTops;
    }
    QVERIFY(tops.size() >= steps.size());
    QCOMPARE(painted, expected);
    QVERIFY(pdf.paintedText(1).contains(stripped("N = " + entry)));
}

// The worksheet is saved from its button, Ctrl+Shift+P and the table's context menu.
void tst_Handout::worksheetFromButtonKeyAndMenu()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=6", "End"}));
    QVERIFY(showActive(f));
    pressKey(f, Qt::Key_F12);
    TraceWindow *w = f.traceWindow();
    QVERIFY(w && QTest::qWaitForWindowExposed(w));
    QTemporaryDir dir;
    auto *button = w->findChild<QPushButton *>(QStringLiteral("saveWorksheetButton"));
    QVERIFY(button);
    QVERIFY(button->toolTip().endsWith(QStringLiteral("Ctrl+Shift+P")));
    const auto expectWorksheet = [](const QString &path) {
        const Pdf pdf(fileBytes(path));
        return pdf.pages() >= 1 &&
               pdf.paintedText(1).contains(stripped("Бланк трассировочной таблицы")) &&
               pdf.paintedText(1).contains(worksheetHeader);
    };
    {
        const QString path = dir.filePath("button.pdf");
        SaveAnswer answer(path);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(answer.answered());
        QVERIFY(expectWorksheet(path));
    }
    {
        const QString path = dir.filePath("key.pdf");
        SaveAnswer answer(path);
        QVERIFY(activate(*w));
        QTest::keyClick(w->findChild<QTableView *>(QStringLiteral("traceTable")), Qt::Key_P,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(answer.answered());
        QVERIFY(expectWorksheet(path));
    }
    {
        const QString path = dir.filePath("menu.pdf");
        QAction *entry = w->findChild<QAction *>(QStringLiteral("saveWorksheetButtonAction"));
        QVERIFY(entry);
        QMenu *menu = w->findChild<QMenu *>();
        QVERIFY(menu && menu->actions().contains(entry));
        SaveAnswer answer(path);
        entry->trigger();
        QVERIFY(answer.answered());
        QVERIFY(expectWorksheet(path));
    }
}

QTEST_MAIN(tst_Handout)
#include "tst_handout.moc"
