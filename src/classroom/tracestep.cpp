#include "tracestep.h"

#include "listing.h"

namespace {

QString decimal(std::optional<qint32> v)
{
    return v ? QString::number(*v) : QString();
}

} // namespace

QString pascalQuoted(const QString &text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString conditionText(const TraceStep &step)
{
    if (!step.condition)
        return QString();
    // The column's title names the condition; the cell says what it gave.
    return QStringLiteral("%1 > 0 — %2")
        .arg(step.testedN)
        .arg(*step.condition ? QStringLiteral("истина") : QStringLiteral("ложь"));
}

QString valueText(const TraceStep &step, Cell cell)
{
    switch (cell) {
    case Cell::N:
        return decimal(step.n);
    case Cell::A:
        return decimal(step.a);
    case Cell::S:
        return step.s ? pascalQuoted(*step.s) : QString();
    }
    return QString();
}

QString printedText(const TraceStep &step)
{
    return step.printed.join(QLatin1Char(' '));
}

QString sentence(const TraceStep &step)
{
    if (step.number == 0)
        return QString();
    switch (step.step) {
    case Step::Prompt:
    case Step::Result:
        return QStringLiteral("Печатаем «%1»").arg(printedText(step));
    case Step::ReadN:
        if (step.badEntry) {
            // The screen's error and stop lines are the sentence's: the program printed neither.
            return (step.entry.isEmpty()
                        ? QStringLiteral("Ошибка ввода: N не введено. ")
                        : QStringLiteral("Ошибка ввода: «%1» — не целое число. ").arg(step.entry)) +
                   Run::stopText();
        }
        // An entry typed otherwise than its decimal form ("$FF", " 7") is shown as typed too.
        if (step.n && step.entry != QString::number(*step.n))
            return QStringLiteral("Вводим N: «%1», n := %2").arg(step.entry).arg(*step.n);
        return QStringLiteral("Вводим N: n := %1").arg(decimal(step.n));
    case Step::ClearS:
        return QStringLiteral("s := '' — пустая строка");
    case Step::Test:
        // Both outcomes worded alike: the test, its value, what the loop does next.
        return QStringLiteral("Проверяем условие n > 0: %1 > 0 — %2")
            .arg(step.testedN)
            .arg(step.condition.value_or(false) ? QStringLiteral("истина, входим в тело цикла")
                 : step.loopRanBefore ? QStringLiteral("ложь, выходим из цикла")
                                      : QStringLiteral("ложь, тело цикла не выполняется ни разу"));
    case Step::Remainder:
        return QStringLiteral("a := n mod 2 = %1 mod 2 = %2")
            .arg(decimal(step.nBefore), decimal(step.a));
    case Step::Prepend:
        return QStringLiteral("s := IntToStr(a) + s = %1 + %2 = %3")
            .arg(pascalQuoted(decimal(step.a)), pascalQuoted(step.sBefore.value_or(QString())),
                 pascalQuoted(step.s.value_or(QString())));
    case Step::Halve:
        return QStringLiteral("n := n div 2 = %1 div 2 = %2")
            .arg(decimal(step.nBefore), decimal(step.n));
    case Step::End:
        return Run::stopText();
    }
    return QString();
}

TraceStep traceStepFrom(const StepRecord &record, const RunState &after, const TraceStep *previous)
{
    TraceStep row;
    if (!record.step || record.outcome == Outcome::Nothing || record.outcome == Outcome::NeedsN)
        return row;
    const Step step = *record.step;
    row.step = step;
    row.number = previous ? previous->number + 1 : 1;
    // The end of the run is the listing's last line, "end.".
    row.line = step == Step::End ? int(programListing().size()) : lineOfStep(step);
    row.loopRanBefore = previous && (previous->loopRanBefore || previous->step == Step::Remainder);
    for (Cell cell : record.read)
        row.marks[cellIndex(cell)] = CellMark::Read;
    for (const CellWrite &write : record.written)
        row.marks[cellIndex(write.cell)] = CellMark::Written;
    if (record.condition) {
        row.condition = record.condition;
        row.testedN = after.x_n;
    }
    // A variable has a value in the table once this run has written it.
    const auto known = [&](Cell cell, auto TraceStep::*field) {
        return row.mark(cell) == CellMark::Written || (previous && (previous->*field).has_value());
    };
    if (known(Cell::N, &TraceStep::n))
        row.n = after.x_n;
    if (known(Cell::A, &TraceStep::a))
        row.a = after.x_a;
    if (known(Cell::S, &TraceStep::s))
        row.s = after.x_s;
    if (previous) {
        row.nBefore = previous->n;
        row.sBefore = previous->s;
    }
    if (step == Step::ReadN) {
        row.entry = record.entry;
        row.badEntry = record.outcome == Outcome::Failed;
    }
    // Only what write and writeln printed: the echoed entry is input, the stop line the
    // runtime's.
    if (record.printed && step != Step::ReadN)
        row.printed << record.printed->text;
    return row;
}
