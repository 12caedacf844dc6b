// Whole runs of the demonstrated program through the real window: the steps taken, what the
// cells and the screen show after each, and what a bad entry of N leads to.

#include "formprobe.h"

#include <QTest>

using namespace probe;

namespace {

const QString prompt = QStringLiteral("Введите N: ");
const QString inputError = QStringLiteral("Ошибка ввода...");
const QString finished = QStringLiteral("Программа закончена...");

QString resultLine(const QString &binary)
{
    return QStringLiteral("В двоичной  = ") + binary;
}

bool isStopped(TForm1 &f)
{
    return f.bbStart->isEnabled() && !f.bbStop->isEnabled();
}

// Plays a whole run by hand: Start, then Next until the run stops, answering the input box
// with entry. Returns the steps performed, read off the highlighted line after each click.
QList<int> playByHand(TForm1 &f, const QString &entry, Answer how = Answer::ClickOk)
{
    QList<int> steps;
    f.bbStart->click();
    steps << stepOfLine(highlightedLine(f));
    answerInputBox(entry, how);
    for (int guard = 0; guard < 1000 && !isStopped(f); ++guard) {
        f.bbNext->click();
        steps << stepOfLine(highlightedLine(f));
    }
    return steps;
}

QList<int> loopSteps(int passes)
{
    QList<int> steps = {0, 1, 2};
    for (int i = 0; i < passes; ++i)
        steps << 30 << 10 << 15 << 20;
    steps << 30 << 40 << 70;
    return steps;
}

char markOf(const TForm1 &f, const Panel *cell)
{
    if (cell->color() == readColor)
        return 'r';
    if (cell->color() == writtenColor)
        return 'w';
    if (cell->color() == idleColor(f))
        return 'i';
    return '?';
}

bool loopIsBlue(const TForm1 &f)
{
    const QList<Label *> rows = listingRows(f);
    for (int i = 0; i < rows.size(); ++i) {
        const bool inLoop = i + 1 >= 10 && i + 1 <= 15;
        if (rows[i]->textColor() != (inLoop ? QColor(0, 0, 255) : QColor(0, 0, 0)))
            return false;
    }
    return true;
}

} // namespace

class tst_Runs : public QObject
{
    Q_OBJECT

private slots:
    void traceForSix();
    void wholeRuns_data();
    void wholeRuns();
    void automaticRunMatchesHandRun();
    void badEntry_data();
    void badEntry();
    void variablesSurviveStop();
};

// Every step of the run for N = 6, with what each cell shows and its mark after it.
void tst_Runs::traceForSix()
{
    struct After {
        int line;
        const char *n;
        char nMark;
        const char *a;
        char aMark;
        const char *s;
        char sMark;
        bool blue;
    };
    const After trace[] = {
        {7, "?!", 'i', "?!", 'i', "?!", 'i', false}, // prompt
        {8, "6", 'w', "?!", 'i', "?!", 'i', false},  // readln(n)
        {9, "6", 'i', "?!", 'i', "", 'w', false},    // s := ''
        {10, "6", 'r', "?!", 'i', "", 'i', true},    // while n>0
        {12, "6", 'r', "0", 'w', "", 'i', true},     // a := n mod 2
        {13, "6", 'i', "0", 'r', "0", 'w', true},    // s := IntToStr(a) + s
        {14, "3", 'w', "0", 'i', "0", 'i', true},    // n := n div 2
        {10, "3", 'r', "0", 'i', "0", 'i', true},
        {12, "3", 'r', "1", 'w', "0", 'i', true},
        {13, "3", 'i', "1", 'r', "10", 'w', true},
        {14, "1", 'w', "1", 'i', "10", 'i', true},
        {10, "1", 'r', "1", 'i', "10", 'i', true},
        {12, "1", 'r', "1", 'w', "10", 'i', true},
        {13, "1", 'i', "1", 'r', "110", 'w', true},
        {14, "0", 'w', "1", 'i', "110", 'i', true},
        {10, "0", 'r', "1", 'i', "110", 'i', true},
        {16, "0", 'i', "1", 'i', "110", 'r', false}, // writeln
        {0, "?!", 'i', "?!", 'i', "?!", 'i', false}, // end of the program
    };

    TForm1 f;
    answerInputBox(QStringLiteral("6"));
    int i = 0;
    for (const After &expected : trace) {
        if (i++ == 0)
            f.bbStart->click();
        else
            f.bbNext->click();
        const QByteArray where = QByteArray("after click ") + QByteArray::number(i);
        QVERIFY2(highlightedLine(f) == expected.line, where);
        QCOMPARE(f.z_n->caption(), QString::fromUtf8(expected.n));
        QCOMPARE(markOf(f, f.z_n), expected.nMark);
        QCOMPARE(f.z_a->caption(), QString::fromUtf8(expected.a));
        QCOMPARE(markOf(f, f.z_a), expected.aMark);
        QCOMPARE(f.z_s->caption(), QString::fromUtf8(expected.s));
        QCOMPARE(markOf(f, f.z_s), expected.sMark);
        QVERIFY2(loopIsBlue(f) == expected.blue, where);
    }
    QVERIFY(isStopped(f));
    QCOMPARE(screenLines(f),
             QStringList({prompt + "6", resultLine(QStringLiteral("110")), finished}));
    QCOMPARE(f.x_n, 0);
    QCOMPARE(f.x_a, 1);
    QCOMPARE(f.x_s, QStringLiteral("110"));
}

void tst_Runs::wholeRuns_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shownN"); // what z_n shows right after the read step
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<QString>("binary");

    QTest::newRow("six: three passes") << "6"
                                       << "6" << loopSteps(3) << "110";
    QTest::newRow("thirteen: four passes") << "13"
                                           << "13" << loopSteps(4) << "1101";
    QTest::newRow("one: one pass") << "1"
                                   << "1" << loopSteps(1) << "1";
    QTest::newRow("zero: the loop never runs") << "0"
                                               << "0" << loopSteps(0) << "";
    QTest::newRow("negative: the loop never runs") << "-5"
                                                   << "-5" << loopSteps(0) << "";
    QTest::newRow("largest integer: 31 ones")
        << "2147483647"
        << "2147483647" << loopSteps(31) << QString(31, QLatin1Char('1'));
    QTest::newRow("smallest integer is accepted, loop never runs")
        << "-2147483648"
        << "-2147483648" << loopSteps(0) << "";
    QTest::newRow("dollar hex: eight ones") << "$FF"
                                            << "255" << loopSteps(8) << "11111111";
    QTest::newRow("leading blank and 0x hex kept as typed") << " 0x1F"
                                                            << "31" << loopSteps(5) << "11111";
    QTest::newRow("plus sign") << "+2"
                               << "2" << loopSteps(2) << "10";
    QTest::newRow("all F is minus one") << "xFFFFFFFF"
                                        << "-1" << loopSteps(0) << "";
    QTest::newRow("leading zeros") << "0007"
                                   << "7" << loopSteps(3) << "111";
}

void tst_Runs::wholeRuns()
{
    QFETCH(QString, entry);
    QFETCH(QString, shownN);
    QFETCH(QList<int>, steps);
    QFETCH(QString, binary);

    TForm1 f;
    f.bbStart->click();
    answerInputBox(entry);
    f.bbNext->click();
    QCOMPARE(f.z_n->caption(), shownN);
    // The screen echoes the entry exactly as typed, not the converted number.
    QCOMPARE(screenLines(f), QStringList({prompt + entry}));

    TForm1 g;
    QCOMPARE(playByHand(g, entry), steps);
    QCOMPARE(screenLines(g), QStringList({prompt + entry, resultLine(binary), finished}));
    QCOMPARE(g.x_s, binary);
    QCOMPARE(enabledButtons(g), QStringLiteral("Start Auto"));
    QVERIFY(!g.Timer1->isActive());
}

void tst_Runs::automaticRunMatchesHandRun()
{
    TForm1 f;
    f.bbAutoClick(f.bbAuto);
    QList<int> steps = {stepOfLine(highlightedLine(f))};
    answerInputBox(QStringLiteral("13"));
    // Each tick performs one step and re-arms the timer, until the run ends.
    for (int guard = 0; guard < 1000 && f.Timer1->isActive(); ++guard) {
        f.Timer1Timer(f.Timer1);
        steps << stepOfLine(highlightedLine(f));
    }
    QCOMPARE(steps, loopSteps(4));
    QCOMPARE(screenLines(f), QStringList({prompt + "13", resultLine("1101"), finished}));
    QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
}

void tst_Runs::badEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<Answer>("how");

    const Answer ok = Answer::ClickOk;
    QTest::newRow("empty entry") << "" << ok;
    QTest::newRow("cancel after typing") << "12" << Answer::ClickCancel;
    QTest::newRow("escape after typing") << "12" << Answer::PressEscape;
    QTest::newRow("closing the box") << "12" << Answer::CloseBox;
    QTest::newRow("letters") << "abc" << ok;
    QTest::newRow("trailing blank") << "5 " << ok;
    QTest::newRow("leading tab") << "\t5" << ok;
    QTest::newRow("trailing tab") << "5\t" << ok;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("\u0661\u0663") << ok;
    QTest::newRow("full-width digits") << QString::fromUtf8("\uFF11\uFF13") << ok;
    QTest::newRow("NUL after digits") << QString::fromUtf16(u"5\u0000", 2) << ok;
    QTest::newRow("0x alone") << "0x" << ok;
    QTest::newRow("dollar alone") << "$" << ok;
    QTest::newRow("plus alone") << "+" << ok;
    QTest::newRow("minus alone") << "-" << ok;
    QTest::newRow("two minus signs") << "--1" << ok;
    QTest::newRow("plus then minus") << "+-1" << ok;
    QTest::newRow("sign after hex prefix") << "0x-1" << ok;
    QTest::newRow("nine significant hex digits") << "$123456789" << ok;
    QTest::newRow("one past the largest") << "2147483648" << ok;
    QTest::newRow("one below the smallest") << "-2147483649" << ok;
    QTest::newRow("255 digits") << QString(255, QLatin1Char('9')) << ok;
    QTest::newRow("decimal point") << "1.5" << ok;
}

// A bad entry ends the run at once: the error line, the stop action's line, nothing else; the
// variables keep their values, no timer runs, and the next run starts normally.
void tst_Runs::badEntry()
{
    QFETCH(QString, entry);
    QFETCH(Answer, how);

    TForm1 f;
    f.x_n = 12345;
    for (bool automatic : {false, true}) {
        if (automatic) {
            f.bbAutoClick(f.bbAuto);
            answerInputBox(entry, how);
            f.Timer1Timer(f.Timer1);
        } else {
            f.bbStart->click();
            answerInputBox(entry, how);
            f.bbNext->click();
        }
        QCOMPARE(screenLines(f), QStringList({prompt, inputError, finished}));
        QCOMPARE(f.x_n, 12345);
        QCOMPARE(f.z_n->caption(), QStringLiteral("?!"));
        QCOMPARE(highlightedLine(f), 0);
        QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
        QVERIFY(!f.Timer1->isActive());
        QCOMPARE(TForm1Probe::nextStep(f), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The next run is not disturbed.
    QCOMPARE(playByHand(f, QStringLiteral("2")), loopSteps(2));
    QCOMPARE(screenLines(f), QStringList({prompt + "2", resultLine("10"), finished}));
}

void tst_Runs::variablesSurviveStop()
{
    TForm1 f;
    playByHand(f, QStringLiteral("5"));
    QCOMPARE(f.x_n, 0);
    QCOMPARE(f.x_a, 1);
    QCOMPARE(f.x_s, QStringLiteral("101"));

    // A new run clears the screen at once and keeps the variables until it assigns them.
    f.bbStart->click();
    QCOMPARE(screenLines(f), QStringList({prompt}));
    QCOMPARE(f.x_s, QStringLiteral("101"));
    f.bbStop->click();
    QCOMPARE(screenLines(f), QStringList({prompt, finished}));
    QCOMPARE(f.x_a, 1);
}

QTEST_MAIN(tst_Runs)
#include "tst_runs.moc"
