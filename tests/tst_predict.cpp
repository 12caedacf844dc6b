// «Предскажи шаг» without a window: which question each step asks and its right answer, how an
// answer is judged (right, wrong, odd spellings), the score and the summary by kind, and a step
// back forgetting answers. Links Qt Core and the core alone.

#include "predict.h"
#include "run.h"

#include <QTest>

namespace {

// A question as one short word the tables can spell: "s=''", "a=1", "truth=истина", "line=10".
QString spelled(const Question &q)
{
    // The switch has no default, so a compiler can warn when a new kind is left out. NextLine
    // breaks out to the return below, which gives the function a result on that path too.
    switch (q.kind) {
    case QuestionKind::Value:
        // The quotes keep an empty s visible: the expected word is s='' and not a bare "s=".
        // Numbers are spelled without them.
        return cellVariable(q.cell) + QLatin1Char('=') +
               (q.cell == Cell::S ? QLatin1Char('\'') + q.right + QLatin1Char('\'') : q.right);
    case QuestionKind::Truth:
        return QStringLiteral("truth=") + q.right;
    case QuestionKind::NextLine:
        break;
    }
    return QStringLiteral("line=") + q.right;
}

// Keeps the order in which the questions are asked, so the test after a pass reads "line=10
// truth=истина" and swapped questions would fail the comparison.
QString spelled(const QList<Question> &questions)
{
    QStringList words;
    for (const Question &q : questions)
        words << spelled(q);
    return words.join(QLatin1Char(' '));
}

// Plays a whole run by hand for entry and returns, step by step, the questions asked before
// each step: "step:questions" for every step that asks some.
QStringList questionsOfRun(const QString &entry)
{
    Run run;
    // With false the run is played by hand. After start(true) and an entry the phase is Automatic,
    // where questionsBefore() gives nothing.
    run.start(false);
    QStringList asked;
    // The guard turns a run that fails to stop into a failed comparison instead of a hang. The
    // longest run has 127 steps that ask something and a few that do not, well below 400.
    for (int guard = 0; guard < 400 && run.state().phase != Phase::Stopped; ++guard) {
        // The questions must be taken before run.step(), because the step moves the state on.
        // NextStep in the label is for the same reason the step about to be played.
        const QList<Question> questions = questionsBefore(run.state());
        if (!questions.isEmpty())
            asked << QString::number(run.state().NextStep) + QLatin1Char(':') + spelled(questions);
        StepRecord record = run.step();
        // The read step cannot finish without an entry. The record of enterN() replaces the first
        // one, so the check below judges the outcome of the entry itself.
        if (record.outcome == Outcome::NeedsN)
            record = run.enterN(entry);
        // The loop watches the phase, so an ended or failed run is stopped here explicitly.
        if (record.outcome == Outcome::Ended || record.outcome == Outcome::Failed)
            run.stop();
    }
    return asked;
}

// Every question of a whole run answered right: returns the predictions.
Predictions answeredRightly(const QString &entry)
{
    Run run;
    run.start(false);
    Predictions predictions;
    int stepNumber = 0;
    for (int guard = 0; guard < 400 && run.state().phase != Phase::Stopped; ++guard) {
        // Counts from 1 and includes the steps that ask nothing: the prompt is 1, the read with
        // its entry is 2, s := '' is 3 and the first test is 4. The answers written by hand in the
        // tests below use the same numbers.
        ++stepNumber;
        // The verdict comes from judge() and is not set to Right by hand, so a right answer that
        // judge() refused would show up in the tallies. Two questions of one step share its
        // number.
        for (const Question &q : questionsBefore(run.state()))
            predictions.add({stepNumber, q, q.right, judge(q, q.right)});
        StepRecord record = run.step();
        if (record.outcome == Outcome::NeedsN)
            record = run.enterN(entry);
        if (record.outcome == Outcome::Ended || record.outcome == Outcome::Failed)
            run.stop();
    }
    return predictions;
}

// Builds a question about a cell with a right answer chosen by the test, so judging and wording
// can be checked without playing a run.
Question valueOf(Cell cell, const char *right)
{
    return {QuestionKind::Value, cell, QString::fromUtf8(right)};
}

} // namespace

// addColumn() and QFETCH pass table values through Qt's metatype system, so both structs are
// declared to it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Question)
Q_DECLARE_METATYPE(Answer)

class tst_Predict : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the private slots as tests, and a slot ending in _data fills the table for the
    // test of the same name. A renamed pair must keep matching names.
    void questionsOfAWholeRun_data();
    void questionsOfAWholeRun();
    void noQuestionOutsideARunByHand();
    void judged_data();
    void judged();
    void longestRunAnsweredRightly();
    void scoreAndSummary();
    void stepBackForgetsItsAnswers();
    void answersInTheTable();
    void verdictSentences_data();
    void verdictSentences();
};

// The halves of 13 run 13, 6, 3, 1, 0 and the remainders are 1, 0, 1, 1. Each remainder goes in
// front of s, which gives '1101'. The first test has no line question; the later ones ask for the
// line first and then the truth.
void tst_Predict::questionsOfAWholeRun_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("asked");

    // Steps by number: 2 s := '', 30 the test, 10 a := n mod 2, 15 s := IntToStr(a) + s,
    // 20 n := n div 2, 40 the result. The prompt (0), the read (1) and the end (70) ask nothing.
    QTest::newRow("thirteen: four passes, each turn asks the line")
        << "13" << QStringList{"2:s=''", "30:truth=истина",         "10:a=1",    "15:s='1'",
                               "20:n=6", "30:line=10 truth=истина", "10:a=0",    "15:s='01'",
                               "20:n=3", "30:line=10 truth=истина", "10:a=1",    "15:s='101'",
                               "20:n=1", "30:line=10 truth=истина", "10:a=1",    "15:s='1101'",
                               "20:n=0", "30:line=10 truth=ложь",   "40:line=16"};
    QTest::newRow("zero: the first test is false, then the line after the loop")
        << "0" << QStringList{"2:s=''", "30:truth=ложь", "40:line=16"};
    QTest::newRow("negative: mod and div as Pascal's, never reached")
        << "-5" << QStringList{"2:s=''", "30:truth=ложь", "40:line=16"};
    QTest::newRow("hex entry is its value")
        << "$2" << QStringList{"2:s=''", "30:truth=истина",         "10:a=0",    "15:s='0'",
                               "20:n=1", "30:line=10 truth=истина", "10:a=1",    "15:s='10'",
                               "20:n=0", "30:line=10 truth=ложь",   "40:line=16"};
    QTest::newRow("a bad entry ends the run before any question") << "abc" << QStringList{};
}

void tst_Predict::questionsOfAWholeRun()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, asked);
    // Compares the whole list, so a missing, extra or misplaced question fails as surely as a
    // wrong answer.
    QCOMPARE(questionsOfRun(entry), asked);
}

void tst_Predict::noQuestionOutsideARunByHand()
{
    Run run;
    QVERIFY(questionsBefore(run.state()).isEmpty()); // stopped
    run.start(true);
    // Two steps are needed: the first plays the prompt, the second reaches the read and leaves the
    // run waiting for n.
    run.step();
    run.step();
    QCOMPARE(run.state().phase, Phase::WaitingForN);
    QVERIFY(questionsBefore(run.state()).isEmpty());
    run.enterN(QStringLiteral("13"));
    QCOMPARE(run.state().phase, Phase::Automatic);
    QVERIFY(questionsBefore(run.state()).isEmpty()); // the timer's steps ask nothing
    // Pausing hands the run back to manual play. The next step is s := '', so its question appears
    // at once.
    run.pause();
    QCOMPARE(spelled(questionsBefore(run.state())), QStringLiteral("s=''"));
}

void tst_Predict::judged_data()
{
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("right");

    const Question six = valueOf(Cell::N, "6");
    QTest::newRow("number: as the right value") << six << "6" << true;
    QTest::newRow("number: another value") << six << "7" << false;
    QTest::newRow("number: leading zero is the same integer") << six << "06" << true;
    QTest::newRow("number: blanks around") << six << "  6  " << true;
    QTest::newRow("number: plus sign") << six << "+6" << true;
    QTest::newRow("number: hex as the program reads it") << six << "$6" << true;
    QTest::newRow("number: blank inside") << six << "0 6" << false;
    // Blanks are dropped around a number but a tab is not. Using QString::trimmed() in judge()
    // would accept this answer and break the row.
    QTest::newRow("number: tab is no blank") << six << "6\t" << false;
    QTest::newRow("number: empty") << six << "" << false;
    QTest::newRow("number: word") << six << "six" << false;
    QTest::newRow("number: decimal point") << six << "6.0" << false;
    QTest::newRow("number: quoted") << six << "'6'" << false;
    const Question zero = valueOf(Cell::A, "0");
    QTest::newRow("zero: minus zero") << zero << "-0" << true;
    QTest::newRow("zero: many zeros") << zero << "000" << true;
    // This is 2147483647 div 2, the largest value n can take after a halving.
    const Question largest = valueOf(Cell::N, "1073741823");
    QTest::newRow("largest half") << largest << "1073741823" << true;
    // 5368709119 is 4294967296 + 1073741823, so cutting it to 32 bits would give exactly the right
    // value. The row fails if the range is not checked first.
    QTest::newRow("out of range is wrong, not wrapped") << largest << "5368709119" << false;
    const Question most = valueOf(Cell::N, "2147483647");
    QTest::newRow("the longest N") << most << "2147483647" << true;
    // Clamping to the largest 32-bit integer would turn this into the right value, so the row
    // rules that out as well.
    QTest::newRow("one past the longest N") << most << "2147483648" << false;

    // Strings are compared character by character, unlike numbers: "1" is not "01" and a trailing
    // blank counts. One enclosing pair of quotes may be typed, but a single quote stays part of
    // the answer.
    const Question s = valueOf(Cell::S, "01");
    QTest::newRow("string: exactly") << s << "01" << true;
    QTest::newRow("string: in Pascal's quotes") << s << "'01'" << true;
    QTest::newRow("string: not as a number") << s << "1" << false;
    QTest::newRow("string: blank after is another string") << s << "01 " << false;
    QTest::newRow("string: reversed") << s << "10" << false;
    QTest::newRow("string: one quote") << s << "'01" << false;
    const Question empty = valueOf(Cell::S, "");
    // For s an empty answer is a real answer and is right here, while for a number it is wrong. A
    // skipped question therefore needs its own verdict and cannot be told from empty text.
    QTest::newRow("empty string: nothing typed") << empty << "" << true;
    QTest::newRow("empty string: two quotes") << empty << "''" << true;
    QTest::newRow("empty string: a blank") << empty << " " << false;
    // The binary form of 2147483647, the longest result a run builds.
    const Question longest = valueOf(Cell::S, "1111111111111111111111111111111");
    QTest::newRow("string: 31 ones") << longest << QString(31, QLatin1Char('1')) << true;
    QTest::newRow("string: 30 ones") << longest << QString(30, QLatin1Char('1')) << false;

    // The cell has no meaning for a truth or a line question; Cell::N just fills the field.
    const Question yes{QuestionKind::Truth, Cell::N, QStringLiteral("истина")};
    const Question no{QuestionKind::Truth, Cell::N, QStringLiteral("ложь")};
    QTest::newRow("truth: истина") << yes << "истина" << true;
    QTest::newRow("truth: capital and blanks") << yes << " Истина " << true;
    QTest::newRow("truth: Pascal's True") << yes << "TRUE" << true;
    QTest::newRow("truth: the other word") << yes << "ложь" << false;
    QTest::newRow("truth: ложь for false") << no << "ложь" << true;
    QTest::newRow("truth: false for false") << no << "false" << true;
    QTest::newRow("truth: истина for false") << no << "истина" << false;
    QTest::newRow("truth: a digit is no word") << no << "0" << false;
    QTest::newRow("truth: empty") << no << "" << false;

    const Question line{QuestionKind::NextLine, Cell::N, QStringLiteral("10")};
    QTest::newRow("line: its number") << line << "10" << true;
    QTest::newRow("line: the loop's end is not executed next") << line << "15" << false;
    // The line number is read as a decimal integer, so " 010" is 10 and not octal 8.
    QTest::newRow("line: blanks and a zero") << line << " 010" << true;
    QTest::newRow("line: text") << line << "while" << false;
}

void tst_Predict::judged()
{
    QFETCH(Question, question);
    QFETCH(QString, answer);
    QFETCH(bool, right);
    // A Skipped verdict would fail either way: judge() is expected to answer Right or Wrong even
    // for empty text.
    QCOMPARE(judge(question, answer), right ? Verdict::Right : Verdict::Wrong);
}

void tst_Predict::longestRunAnsweredRightly()
{
    // 31 passes: 32 tests, 31 turns after the body and one past the loop, s := '' and three
    // assignments a pass.
    const Predictions all = answeredRightly(QStringLiteral("2147483647"));
    // 158 is 32 truths, 32 lines, 32 values of s and 31 each of n and a. The first number of a
    // Tally counts the right answers.
    QCOMPARE(all.total(), (Tally{158, 0, 0}));
    QCOMPARE(all.tally(SummaryKind::Condition), (Tally{32, 0, 0}));
    QCOMPARE(all.tally(SummaryKind::NextLine), (Tally{32, 0, 0}));
    QCOMPARE(all.tally(SummaryKind::ValueS), (Tally{32, 0, 0}));
    QCOMPARE(all.tally(SummaryKind::ValueN), (Tally{31, 0, 0}));
    QCOMPARE(all.tally(SummaryKind::ValueA), (Tally{31, 0, 0}));
    QCOMPARE(all.scoreText(), QStringLiteral("Верно 158 из 158"));
    // For 13 there are 5 truths, 5 lines, 5 values of s and 4 each of a and n, 23 in all.
    QCOMPARE(answeredRightly(QStringLiteral("13")).scoreText(), QStringLiteral("Верно 23 из 23"));
}

void tst_Predict::scoreAndSummary()
{
    Predictions p;
    QCOMPARE(p.scoreText(), QStringLiteral("Верно 0 из 0"));
    const Question yes{QuestionKind::Truth, Cell::N, QStringLiteral("истина")};
    const Question line{QuestionKind::NextLine, Cell::N, QStringLiteral("10")};
    p.add({3, valueOf(Cell::S, ""), "", Verdict::Right});
    p.add({4, yes, "ложь", Verdict::Wrong});
    p.add({5, valueOf(Cell::A, "1"), "1", Verdict::Right});
    // A skipped question still counts in the total, which makes the score 4 of 7 although six were
    // answered.
    p.add({6, valueOf(Cell::S, "1"), "", Verdict::Skipped});
    p.add({7, valueOf(Cell::N, "6"), "7", Verdict::Wrong});
    p.add({8, line, "10", Verdict::Right});
    p.add({8, yes, "истина", Verdict::Right});
    QCOMPARE(p.scoreText(), QStringLiteral("Верно 4 из 7"));
    // The kinds come in a fixed order, not in the order of the answers added above. The brackets
    // name wrong or skipped answers and are left out when a kind has neither.
    QCOMPARE(p.summaryText(), QStringLiteral("Верно 4 из 7\n"
                                             "Условие цикла n > 0: 1 из 2 (неверно 1)\n"
                                             "Присваивания n: 0 из 1 (неверно 1)\n"
                                             "Присваивания a: 1 из 1\n"
                                             "Присваивания s: 1 из 2 (пропущено 1)\n"
                                             "Следующая строка: 1 из 1"));
}

void tst_Predict::stepBackForgetsItsAnswers()
{
    Predictions p;
    const Question yes{QuestionKind::Truth, Cell::N, QStringLiteral("истина")};
    const Question line{QuestionKind::NextLine, Cell::N, QStringLiteral("10")};
    p.add({7, valueOf(Cell::N, "6"), "6", Verdict::Right});
    // The line and the truth belong to the same test, so they share step 8 and have to be
    // forgotten together.
    p.add({8, line, "15", Verdict::Wrong});
    p.add({8, yes, "истина", Verdict::Right});
    QCOMPARE(p.answersOfStep(8).size(), 2);
    p.removeFromStep(9); // a step that asked nothing
    QCOMPARE(p.answers().size(), 3);
    p.removeFromStep(8); // both of the test's answers go
    QCOMPARE(p.answers().size(), 1);
    QCOMPARE(p.scoreText(), QStringLiteral("Верно 1 из 1"));
    // Removal covers the given step and all later ones: asking from step 1 also takes the answer
    // of step 7.
    p.removeFromStep(1);
    QCOMPARE(p.scoreText(), QStringLiteral("Верно 0 из 0"));
    // A new run starts from nothing.
    p.add({3, valueOf(Cell::S, ""), "", Verdict::Right});
    p.clear();
    QCOMPARE(p.total(), Tally{});
    QCOMPARE(p.scoreText(), QStringLiteral("Верно 0 из 0"));
}

void tst_Predict::answersInTheTable()
{
    const Question yes{QuestionKind::Truth, Cell::N, QStringLiteral("истина")};
    const Question line{QuestionKind::NextLine, Cell::N, QStringLiteral("10")};
    QCOMPARE(answersText({}), QString());
    // The typed text is shown without its outer blanks, and a wrong answer is followed by the
    // right one in brackets.
    QCOMPARE(answersText({{7, valueOf(Cell::N, "6"), " 7 ", Verdict::Wrong}}),
             QStringLiteral("7: неверно (6)"));
    QCOMPARE(answersText({{6, valueOf(Cell::S, "01"), "01", Verdict::Right}}),
             QStringLiteral("'01': верно"));
    // Answers of one step are joined by a semicolon in the order given. The word "строка" marks
    // the number as a line, so it is not taken for a value.
    QCOMPARE(answersText({{8, line, "15", Verdict::Wrong}, {8, yes, "истина", Verdict::Right}}),
             QStringLiteral("строка 15: неверно (10); истина: верно"));
    // With nothing typed to show, the word "строка" moves into the brackets beside the right
    // number.
    QCOMPARE(answersText({{8, line, "", Verdict::Skipped}}),
             QStringLiteral("пропущено (строка 10)"));
}

void tst_Predict::verdictSentences_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("told");

    QTest::newRow("wrong number") << Answer{7, valueOf(Cell::N, "6"), " 7", Verdict::Wrong}
                                  << "n := n div 2 = 13 div 2 = 6"
                                  << "Вы ответили 7; верно 6: n := n div 2 = 13 div 2 = 6";
    // A right answer is confirmed by the sentence alone, so the odd spelling "01" is not repeated.
    QTest::newRow("right number") << Answer{5, valueOf(Cell::A, "1"), "01", Verdict::Right}
                                  << "a := n mod 2 = 13 mod 2 = 1"
                                  << "Верно: a := n mod 2 = 13 mod 2 = 1";
    QTest::newRow("wrong string in quotes, empty too")
        << Answer{3, valueOf(Cell::S, ""), "0", Verdict::Wrong} << "s := '' — пустая строка"
        << "Вы ответили '0'; верно '': s := '' — пустая строка";
    // The typed quotes are taken off before quotes are added, otherwise the text would show ''1''.
    QTest::newRow("string typed in quotes is not quoted twice")
        << Answer{6, valueOf(Cell::S, "01"), "'1'", Verdict::Wrong} << "s := …"
        << "Вы ответили '1'; верно '01': s := …";
    QTest::newRow("wrong truth")
        << Answer{4, {QuestionKind::Truth, Cell::N, "ложь"}, "истина", Verdict::Wrong} << "Условие"
        << "Вы ответили истина; верно ложь: Условие";
    // A skipped question has no "Вы ответили" part, but the right value is still told.
    QTest::newRow("skipped") << Answer{7, valueOf(Cell::N, "6"), "", Verdict::Skipped} << "n := 6"
                             << "Пропущено; верно 6: n := 6";
}

void tst_Predict::verdictSentences()
{
    QFETCH(Answer, answer);
    QFETCH(QString, sentence);
    QFETCH(QString, told);
    // The sentence is passed in ready-made and must come out unchanged after the verdict.
    QCOMPARE(verdictText(answer, sentence), told);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_Predict)
#include "tst_predict.moc"
