// The exports of a table whose entry holds a tab, pasted into the input box: byte for byte, a
// row stays one row in the tab-separated text (the tab becomes a blank) and in CSV (the field is
// quoted, the tab kept), and HTML colours the bad entry's row as the table does.

#include "formprobe.h"
#include "traceexport.h"
#include "tracemodel.h"

using namespace probe;

class tst_TraceExport : public QObject
{
    Q_OBJECT

private slots:
    void tabPastedIntoN();
    void lineBreakPastedIntoN();
    void longNumbersBreakInHtml();
};

void tst_TraceExport::tabPastedIntoN()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=1\t2"}));
    const TraceModel &table = *f.traceModel();
    QCOMPARE(table.rowCount(), 2);
    // The sentence keeps the entry as typed; only the exports' own separators are spared.
    QCOMPARE(sentence(table.steps().last()),
             QStringLiteral("Ошибка ввода: «1\t2» — не целое число. Программа закончена..."));
    QCOMPARE(traceAsTsv(table),
             QStringLiteral("Шаг\tСтрока\tОператор\tУсловие n > 0\tn\ta\ts\tВывод\tПояснение\n"
                            "1\t7\twrite('Введите N: ');\t\t\t\t\tВведите N: \tПечатаем «Введите "
                            "N: »\n"
                            "2\t8\treadln(n);\t\t\t\t\t\tОшибка ввода: «1 2» — не целое число. "
                            "Программа закончена...\n"));
    QCOMPARE(traceAsCsv(table),
             QByteArray("\xEF\xBB\xBF"
                        "Шаг;Строка;Оператор;Условие n > 0;n;a;s;Вывод;Пояснение\r\n"
                        "1;7;\"write('Введите N: ');\";;;;;Введите N: ;Печатаем «Введите N: »\r\n"
                        "2;8;\"readln(n);\";;;;;;\"Ошибка ввода: «1\t2» — не целое число. "
                        "Программа закончена...\"\r\n"));
    const QString bad = QStringLiteral(" bgcolor=\"#ffd6d6\"");
    const QString html = traceAsHtml(table);
    const QString row = QStringLiteral("<tr><td>2</td><td%1>8</td><td%1>readln(n);</td><td%1></"
                                       "td><td%1></td><td%1></td><td%1 style=\"word-break: "
                                       "break-all\"></td><td%1></td><td%1>Ошибка ввода: «1\t2» — "
                                       "не целое число. Программа закончена...</td></tr>\n")
                            .arg(bad);
    QVERIFY2(html.contains(row), qPrintable(html));
}

void tst_TraceExport::lineBreakPastedIntoN()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=1\r\n2"}));
    const TraceModel &table = *f.traceModel();
    QCOMPARE(traceAsTsv(table).count(QLatin1Char('\n')), 3);
    QVERIFY(traceAsTsv(table).contains(QStringLiteral("«1  2»")));
    QVERIFY(traceAsCsv(table).endsWith(
        "2;8;\"readln(n);\";;;;;;\"Ошибка ввода: «1\r\n2» — не целое число. "
        "Программа закончена...\"\r\n"));
}

// A word processor breaks no word in a table cell: s's 31 digits get an invisible break
// opportunity every eight, so the pasted table keeps to the page; ten digits of n stay whole.
void tst_TraceExport::longNumbersBreakInHtml()
{
    TForm1 f;
    QVERIFY(play(f, {"Start", "Next=2147483647", "End"}));
    const QString html = traceAsHtml(*f.traceModel());
    const QString zw = QStringLiteral("&#8203;");
    QVERIFY(
        html.contains(QStringLiteral("<td bgcolor=\"#ffc280\" style=\"word-break: break-all\">'") +
                      QStringList{"11111111", "11111111", "11111111", "1111111'</td>"}.join(zw)));
    QVERIFY(
        html.contains(QStringLiteral("<td>В двоичной &nbsp;= ") +
                      QStringList{"11111111", "11111111", "11111111", "1111111</td>"}.join(zw)));
    QVERIFY(html.contains(QStringLiteral("<td bgcolor=\"#ffff00\">2147483647</td>")));
    // Nothing else differs from the cells' texts.
    QVERIFY(!QString(html).remove(zw).contains(QRegularExpression(QStringLiteral("&#\\d"))));
}

QTEST_MAIN(tst_TraceExport)
#include "tst_traceexport.moc"
