#include "predict.h"

#include "strtoint.h"

namespace {

constexpr int testLine = 10;
constexpr int bodyLastLine = 14;
constexpr int resultLine = 16;

Question value(Cell cell, const QString &right)
{
    return {QuestionKind::Value, cell, right};
}

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.sliced(begin, end - begin);
}

// The text as Pascal's quoted literal stands for, or the text itself when it is no literal.
QString unquoted(QStringView text)
{
    if (text.size() < 2 || text.front() != QLatin1Char('\'') || text.back() != QLatin1Char('\''))
        return text.toString();
    QString inner = text.sliced(1, text.size() - 2).toString();
    // A lone quote inside is no literal: take the text as typed.
    if (inner.count(QLatin1Char('\'')) % 2 != 0)
        return text.toString();
    return inner.replace(QLatin1String("''"), QLatin1String("'"));
}

QString quoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

std::optional<bool> truthOf(QStringView answer)
{
    const QStringView word = trimmedBlanks(answer);
    for (const char *yes : {"истина", "true"})
        if (word.compare(QString::fromUtf8(yes), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *no : {"ложь", "false"})
        if (word.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0)
            return false;
    return std::nullopt;
}

} // namespace

QString truthWord(bool value)
{
    return value ? QStringLiteral("истина") : QStringLiteral("ложь");
}

QList<Question> questionsBefore(const RunState &state)
{
    if (state.phase != Phase::ByHand)
        return {};
    const std::optional<Step> step = stepFromNumber(state.NextStep);
    if (!step)
        return {};
    switch (*step) {
    case Step::Prompt:
    case Step::ReadN:
    case Step::End:
        return {};
    case Step::ClearS:
        return {value(Cell::S, QString())};
    case Step::Remainder:
        return {value(Cell::A, IntToStr(state.x_n % 2))};
    case Step::Prepend:
        return {value(Cell::S, IntToStr(state.x_a) + state.x_s)};
    case Step::Halve:
        return {value(Cell::N, IntToStr(state.x_n / 2))};
    case Step::Test: {
        QList<Question> asked;
        if (state.highlightedLine == bodyLastLine)
            asked << Question{QuestionKind::NextLine, Cell::N, QString::number(testLine)};
        asked << Question{QuestionKind::Truth, Cell::N, truthWord(state.x_n > 0)};
        return asked;
    }
    case Step::Result:
        return {Question{QuestionKind::NextLine, Cell::N, QString::number(resultLine)}};
    }
    return {};
}

QString questionText(const Question &question)
{
    switch (question.kind) {
    case QuestionKind::Value:
        return QStringLiteral("Чему будет равно %1?").arg(cellVariable(question.cell));
    case QuestionKind::Truth:
        return QStringLiteral("n > 0: истина или ложь?");
    case QuestionKind::NextLine:
        break;
    }
    return QStringLiteral("Какая строка выполнится следующей?");
}

QString turnSentence(const Question &question)
{
    const int line = question.right.toInt();
    if (line == testLine)
        return QStringLiteral("после тела цикла снова проверяется условие, строка %1").arg(line);
    return QStringLiteral("условие ложно, выполняется строка %1 после цикла").arg(line);
}

Verdict judge(const Question &question, QStringView answer)
{
    bool right = false;
    switch (question.kind) {
    case QuestionKind::Value:
        if (question.cell == Cell::S) {
            right = unquoted(answer) == question.right;
            break;
        }
        [[fallthrough]];
    case QuestionKind::NextLine: {
        const StrToIntResult given = StrToInt(trimmedBlanks(answer));
        const StrToIntResult expected = StrToInt(question.right);
        right = given.ok() && expected.ok() && given.value == expected.value;
        break;
    }
    case QuestionKind::Truth: {
        const std::optional<bool> given = truthOf(answer);
        const std::optional<bool> expected = truthOf(question.right);
        right = given && given == expected;
        break;
    }
    }
    return right ? Verdict::Right : Verdict::Wrong;
}

QString givenText(const Answer &answer)
{
    if (answer.verdict == Verdict::Skipped)
        return QStringLiteral("—");
    if (answer.question.kind == QuestionKind::Value && answer.question.cell == Cell::S)
        return quoted(unquoted(answer.given));
    return trimmedBlanks(answer.given).toString();
}

QString rightText(const Question &question)
{
    if (question.kind == QuestionKind::Value && question.cell == Cell::S)
        return quoted(question.right);
    return question.right;
}

QString verdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right:
        return QStringLiteral("Верно");
    case Verdict::Wrong:
        return QStringLiteral("Неверно");
    case Verdict::Skipped:
        break;
    }
    return QStringLiteral("Пропущено");
}

QString verdictText(const Answer &answer, const QString &stepSentence)
{
    switch (answer.verdict) {
    case Verdict::Right:
        return QStringLiteral("Верно: ") + stepSentence;
    case Verdict::Wrong:
        return QStringLiteral("Вы ответили %1; верно %2: ")
                   .arg(givenText(answer), rightText(answer.question)) +
               stepSentence;
    case Verdict::Skipped:
        break;
    }
    return QStringLiteral("Пропущено; верно %1: ").arg(rightText(answer.question)) + stepSentence;
}

QString answersText(const QList<Answer> &answers)
{
    QStringList parts;
    for (const Answer &a : answers) {
        const QString line =
            a.question.kind == QuestionKind::NextLine ? QStringLiteral("строка ") : QString();
        switch (a.verdict) {
        case Verdict::Right:
            parts << line + givenText(a) + QStringLiteral(": верно");
            break;
        case Verdict::Wrong:
            parts << line + givenText(a) +
                         QStringLiteral(": неверно (%1)").arg(rightText(a.question));
            break;
        case Verdict::Skipped:
            parts << QStringLiteral("пропущено (%1%2)").arg(line, rightText(a.question));
            break;
        }
    }
    return parts.join(QStringLiteral("; "));
}

SummaryKind summaryKind(const Question &question)
{
    switch (question.kind) {
    case QuestionKind::Truth:
        return SummaryKind::Condition;
    case QuestionKind::NextLine:
        return SummaryKind::NextLine;
    case QuestionKind::Value:
        break;
    }
    switch (question.cell) {
    case Cell::N:
        return SummaryKind::ValueN;
    case Cell::A:
        return SummaryKind::ValueA;
    case Cell::S:
        break;
    }
    return SummaryKind::ValueS;
}

QString summaryKindName(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Condition:
        return QStringLiteral("Условие цикла n > 0");
    case SummaryKind::ValueN:
        return QStringLiteral("Присваивания n");
    case SummaryKind::ValueA:
        return QStringLiteral("Присваивания a");
    case SummaryKind::ValueS:
        return QStringLiteral("Присваивания s");
    case SummaryKind::NextLine:
        break;
    }
    return QStringLiteral("Следующая строка");
}

namespace {

void count(Tally &tally, Verdict verdict, int by = 1)
{
    switch (verdict) {
    case Verdict::Right:
        tally.right += by;
        break;
    case Verdict::Wrong:
        tally.wrong += by;
        break;
    case Verdict::Skipped:
        tally.skipped += by;
        break;
    }
}

} // namespace

void Predictions::add(const Answer &answer)
{
    m_answers << answer;
    count(m_total, answer.verdict);
}

void Predictions::removeFromStep(int stepNumber)
{
    while (!m_answers.isEmpty() && m_answers.last().stepNumber >= stepNumber) {
        count(m_total, m_answers.last().verdict, -1);
        m_answers.removeLast();
    }
}

void Predictions::clear()
{
    m_answers.clear();
    m_total = {};
}

QList<Answer> Predictions::answersOfStep(int stepNumber) const
{
    QList<Answer> found;
    for (const Answer &answer : m_answers)
        if (answer.stepNumber == stepNumber)
            found << answer;
    return found;
}

Tally Predictions::tally(SummaryKind kind) const
{
    Tally tally;
    for (const Answer &answer : m_answers)
        if (summaryKind(answer.question) == kind)
            count(tally, answer.verdict);
    return tally;
}

QString Predictions::scoreText() const
{
    const Tally all = total();
    return QStringLiteral("Верно %1 из %2").arg(all.right).arg(all.asked());
}

QString Predictions::summaryText() const
{
    QStringList lines{scoreText()};
    for (SummaryKind kind : {SummaryKind::Condition, SummaryKind::ValueN, SummaryKind::ValueA,
                             SummaryKind::ValueS, SummaryKind::NextLine}) {
        const Tally t = tally(kind);
        if (t.asked() == 0)
            continue;
        QString line =
            QStringLiteral("%1: %2 из %3").arg(summaryKindName(kind)).arg(t.right).arg(t.asked());
        QStringList misses;
        if (t.wrong > 0)
            misses << QStringLiteral("неверно %1").arg(t.wrong);
        if (t.skipped > 0)
            misses << QStringLiteral("пропущено %1").arg(t.skipped);
        if (!misses.isEmpty())
            line += QStringLiteral(" (") + misses.join(QStringLiteral(", ")) + QLatin1Char(')');
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}
