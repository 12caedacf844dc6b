// Whole runs of the demonstrated program through the real window: the steps taken, what the
// cells and the screen show after each, and what a bad entry of N leads to.

#include "formprobe.h"

#include <QTest>

using namespace probe;

namespace {

bool isStopped(TForm1 &f)
{
    return f.bbStart->isEnabled() && !f.bbStop->isEnabled();
}

// Which lines are in the loop colour: "10-15" for the loop body, "" for none, else the list.
QString blueLines(const TForm1 &f)
{
    const QString joined = loopColourLines(f).join(QLatin1Char(' '));
    return joined == QLatin1String("10 11 12 13 14 15") ? QStringLiteral("10-15") : joined;
}

} // namespace

class tst_Runs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(missingDesignFaces().isEmpty(), qPrintable(missingDesignFaces()));
    }
    void traceForSix_data();
    void traceForSix();
    void wholeRuns_data();
    void wholeRuns();
    void badEntry_data();
    void badEntry();
    void variablesSurviveStop();
};

void tst_Runs::traceForSix_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::newRow("by hand") << false;
    QTest::newRow("automatic") << true;
}

// Every step of the run for N = 6, by hand and by the timer's ticks: the line with the bar, what
// each cell shows and its mark, and the lines in the loop colour after it, as the window holds
// them and as they are drawn.
void tst_Runs::traceForSix()
{
    QFETCH(bool, automatic);
    struct After {
        int line;
        const char *n;
        const char *nMark;
        const char *a;
        const char *aMark;
        const char *s;
        const char *sMark;
        const char *blue;
    };
    const After trace[] = {
        {7, "?!", "idle", "?!", "idle", "?!", "idle", ""},         // prompt
        {8, "6", "written", "?!", "idle", "?!", "idle", ""},       // readln(n)
        {9, "6", "idle", "?!", "idle", "", "written", ""},         // s := ''
        {10, "6", "read", "?!", "idle", "", "idle", "10-15"},      // while n>0
        {12, "6", "read", "0", "written", "", "idle", "10-15"},    // a := n mod 2
        {13, "6", "idle", "0", "read", "0", "written", "10-15"},   // s := IntToStr(a) + s
        {14, "3", "written", "0", "idle", "0", "idle", "10-15"},   // n := n div 2
        {10, "3", "read", "0", "idle", "0", "idle", "10-15"},      //
        {12, "3", "read", "1", "written", "0", "idle", "10-15"},   //
        {13, "3", "idle", "1", "read", "10", "written", "10-15"},  //
        {14, "1", "written", "1", "idle", "10", "idle", "10-15"},  //
        {10, "1", "read", "1", "idle", "10", "idle", "10-15"},     //
        {12, "1", "read", "1", "written", "10", "idle", "10-15"},  //
        {13, "1", "idle", "1", "read", "110", "written", "10-15"}, //
        {14, "0", "written", "1", "idle", "110", "idle", "10-15"}, //
        {10, "0", "read", "1", "idle", "110", "idle", "10-15"},    //
        {16, "0", "idle", "1", "idle", "110", "read", ""},         // writeln
        {0, "?!", "idle", "?!", "idle", "?!", "idle", ""},         // end of the program
    };

    TForm1 f;
    QVERIFY(showAndWait(f));
    std::optional<BoxAnswer> box;
    int i = 0;
    for (const After &expected : trace) {
        if (TForm1Probe::nextStep(f) == int(Step::ReadN))
            box.emplace(QStringLiteral("6"));
        if (i++ == 0)
            QTest::mouseClick(automatic ? f.bbAuto : f.bbStart, Qt::LeftButton);
        else if (automatic)
            f.Timer1Timer(f.Timer1);
        else
            QTest::mouseClick(f.bbNext, Qt::LeftButton);
        qInfo("after step %d", i);
        QCOMPARE(highlightedLine(f), expected.line);
        QCOMPARE(f.z_n->caption(), QString::fromUtf8(expected.n));
        QCOMPARE(markName(f, f.z_n), QString::fromLatin1(expected.nMark));
        QCOMPARE(f.z_a->caption(), QString::fromUtf8(expected.a));
        QCOMPARE(markName(f, f.z_a), QString::fromLatin1(expected.aMark));
        QCOMPARE(f.z_s->caption(), QString::fromUtf8(expected.s));
        QCOMPARE(markName(f, f.z_s), QString::fromLatin1(expected.sMark));
        QCOMPARE(blueLines(f), QString::fromLatin1(expected.blue));
        // As drawn: the bar on its line or on none, and each cell in its mark's colour.
        if (expected.line > 0)
            QCOMPARE(drawnLine(f, expected.line), barColor);
        QCOMPARE(countPixels(shownImage(f.CodePanel), barColor) > 0, expected.line > 0);
        QCOMPARE(drawnCell(f.z_n), f.z_n->color());
        QCOMPARE(drawnCell(f.z_a), f.z_a->color());
        QCOMPARE(drawnCell(f.z_s), f.z_s->color());
        QCOMPARE(f.Timer1->isActive(), automatic && expected.line > 0);
    }
    QVERIFY(box && box->answered());
    QVERIFY(isStopped(f));
    QCOMPARE(screenLines(f), QStringList({screenPrompt + "6", screenResult(QStringLiteral("110")),
                                          screenFinished}));
    QCOMPARE(f.run().state().x_n, 0);
    QCOMPARE(f.run().state().x_a, 1);
    QCOMPARE(f.run().state().x_s, QStringLiteral("110"));
}

void tst_Runs::wholeRuns_data()
{
    addWholeRunRows();
}

// A whole run, by hand and then automatically, in one window: the read step shows the value and
// echoes the entry as typed; the steps, the screen and the end state are the table's, so the
// automatic run takes exactly the steps of the run by hand.
void tst_Runs::wholeRuns()
{
    QFETCH(QString, entry);
    QFETCH(QString, shownN);
    QFETCH(QList<int>, steps);
    QFETCH(QString, binary);

    TForm1 f;
    for (bool automatic : {false, true}) {
        qInfo(automatic ? "automatic" : "by hand");
        {
            QTest::mouseClick(automatic ? f.bbAuto : f.bbStart, Qt::LeftButton);
            BoxAnswer box(entry);
            if (automatic)
                f.Timer1Timer(f.Timer1);
            else
                QTest::mouseClick(f.bbNext, Qt::LeftButton);
            QVERIFY(box.answered());
        }
        QCOMPARE(f.z_n->caption(), shownN);
        // The screen echoes the entry exactly as typed, not the converted number.
        QCOMPARE(screenLines(f), QStringList({screenPrompt + entry}));
        QTest::mouseClick(f.bbStop, Qt::LeftButton);

        QCOMPARE(playRun(f, entry, automatic), steps);
        QCOMPARE(screenLines(f),
                 QStringList({screenPrompt + entry, screenResult(binary), screenFinished}));
        QCOMPARE(f.run().state().x_s, binary);
        QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
        QVERIFY(!f.Timer1->isActive());
    }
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
    TForm1Probe::setN(f, 12345);
    for (bool automatic : {false, true}) {
        qInfo(automatic ? "automatic" : "by hand");
        {
            QTest::mouseClick(automatic ? f.bbAuto : f.bbStart, Qt::LeftButton);
            BoxAnswer box(entry, how);
            if (automatic)
                f.Timer1Timer(f.Timer1);
            else
                QTest::mouseClick(f.bbNext, Qt::LeftButton);
            QVERIFY(box.answered());
        }
        QCOMPARE(screenLines(f), QStringList({screenPrompt, screenInputError, screenFinished}));
        QCOMPARE(f.run().state().x_n, 12345);
        QCOMPARE(f.z_n->caption(), QStringLiteral("?!"));
        QCOMPARE(highlightedLine(f), 0);
        QCOMPARE(enabledButtons(f), QStringLiteral("Start Auto"));
        QVERIFY(!f.Timer1->isActive());
        QCOMPARE(TForm1Probe::nextStep(f), 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The next run is not disturbed.
    QCOMPARE(playRun(f, QStringLiteral("2"), false), runSteps(2));
    QCOMPARE(screenLines(f), QStringList({screenPrompt + "2", screenResult("10"), screenFinished}));
}

void tst_Runs::variablesSurviveStop()
{
    TForm1 f;
    QCOMPARE(playRun(f, QStringLiteral("5"), false), runSteps(3));
    QCOMPARE(f.run().state().x_n, 0);
    QCOMPARE(f.run().state().x_a, 1);
    QCOMPARE(f.run().state().x_s, QStringLiteral("101"));

    // A new run clears the screen at once and keeps the variables until it assigns them.
    f.bbStart->click();
    QCOMPARE(screenLines(f), QStringList({screenPrompt}));
    QCOMPARE(f.run().state().x_s, QStringLiteral("101"));
    f.bbStop->click();
    QCOMPARE(screenLines(f), QStringList({screenPrompt, screenFinished}));
    QCOMPARE(f.run().state().x_a, 1);
}

QTEST_MAIN(tst_Runs)
#include "tst_runs.moc"
