#pragma once

#include "run.h"

#include <QList>
#include <QString>
#include <QStringView>

// «Предскажи шаг»: before a step is shown, the student says what it will do. Which question a
// step asks, what the right answer is and how an answer is judged are functions of the run's
// state here; the window only asks and draws.

enum class QuestionKind {
    Value,    // the value an assignment writes (lines 9, 12, 13, 14)
    Truth,    // the loop's test (line 10): «истина» or «ложь»
    NextLine, // where control goes at the loop's turns: the line that executes next
};

struct Question {
    QuestionKind kind = QuestionKind::Value;
    Cell cell = Cell::N; // Value: the variable written
    QString right;       // the right answer: decimal, s's own text (no quotes), «истина» or
                         // «ложь», the line's number
    bool operator==(const Question &) const = default;
};

// The questions asked before the step that state's NextStep names performs, in the order they
// are asked; none for the prompt, the read, the result and the end, and none outside a run going
// by hand. Before the test that follows the body's last statement the line comes first (10),
// then the test's truth; before the result (reached only by a false test) the line (16).
// Needs nothing but the state: the line last executed tells where control comes from.
QList<Question> questionsBefore(const RunState &state);

// The words of the truth.
QString truthWord(bool value);
// «Какая строка выполнится следующей?», «Чему будет равно a?», «n > 0: истина или ложь?».
QString questionText(const Question &question);

// What a line question's answer stands for, as a sentence for a student: «после тела цикла снова
// проверяется условие, строка 10».
QString turnSentence(const Question &question);

enum class Verdict { Right, Wrong, Skipped };

// Judges answer as the program would compare it: n, a and the line as a 32-bit integer in the
// program's integer grammar (StrToInt) with blanks (U+0020) around it allowed, so «06» and
// « 6 » are 6; s exactly as typed, or in Pascal's quotes ('01'); the truth by its word
// («истина», «ложь», or Pascal's True and False), in any letter case, blanks around allowed.
// Anything else is Wrong; there is no Skipped here (skipping is not an answer).
Verdict judge(const Question &question, QStringView answer);

// One question as the student met it.
struct Answer {
    int stepNumber = 0; // the step of the run it was asked before, from 1 (the trace row)
    Question question;
    QString given; // as typed; empty when skipped
    Verdict verdict = Verdict::Skipped;
    bool operator==(const Answer &) const = default;
};

// The answer given as the sentence and the table show it: s in Pascal's quotes (so that the
// empty string shows), the others as typed without the blanks around; «—» when skipped.
QString givenText(const Answer &answer);
// The right answer, shown the same way.
QString rightText(const Question &question);
// What the verdict says with the step's sentence: «Верно: » + sentence; «Вы ответили 7; верно
// 6: » + sentence; «Пропущено; верно 6: » + sentence.
QString verdictText(const Answer &answer, const QString &stepSentence);
// The short mark where the class looks: «Верно», «Неверно», «Пропущено».
QString verdictWord(Verdict verdict);

// A step's answers as the trace table's column shows them: «7: неверно (6)», «'01': верно»,
// «строка 15: неверно (10); истина: верно», «пропущено (6)».
QString answersText(const QList<Answer> &answers);

// How many of a kind of question were right, wrong and skipped.
struct Tally {
    int right = 0;
    int wrong = 0;
    int skipped = 0;
    int asked() const { return right + wrong + skipped; }
    bool operator==(const Tally &) const = default;
};

// The kinds the summary counts apart, so that a teacher sees which idea went wrong.
enum class SummaryKind { Condition, ValueN, ValueA, ValueS, NextLine };
SummaryKind summaryKind(const Question &question);
QString summaryKindName(SummaryKind kind);

// The answers of one run, in the order given. A step back takes away the answers of the steps
// it undoes; a new run starts with none.
class Predictions
{
public:
    void add(const Answer &answer);
    // Forgets the answers given before step stepNumber and every later one.
    void removeFromStep(int stepNumber);
    void clear();
    const QList<Answer> &answers() const { return m_answers; }
    // The answers given before step stepNumber.
    QList<Answer> answersOfStep(int stepNumber) const;

    // Kept as answers come and go, so that the score after an answer costs the same at the
    // first question and the 158th.
    Tally total() const { return m_total; }
    Tally tally(SummaryKind kind) const;
    // «Верно 12 из 15»: every question asked counts, a skipped one too.
    QString scoreText() const;
    // The score and one line per kind asked: «Условие цикла: 4 из 5 (неверно 1)».
    QString summaryText() const;

private:
    QList<Answer> m_answers;
    Tally m_total;
};
