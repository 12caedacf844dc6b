#include "tracestep.h"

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
    return QStringLiteral("n > 0: %1 > 0 — %2")
        .arg(step.testedN)
        .arg(*step.condition ? QStringLiteral("истина") : QStringLiteral("ложь"));
}

QString valueText(const TraceStep &step, TraceStep::Cell cell)
{
    switch (cell) {
    case TraceStep::N:
        return decimal(step.n);
    case TraceStep::A:
        return decimal(step.a);
    case TraceStep::S:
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
    switch (step.step) {
    case 0:
        return QStringLiteral("Печатаем: ") + printedText(step);
    case 1:
        if (step.badEntry) {
            return step.entry.isEmpty()
                       ? QStringLiteral("Ошибка ввода: N не введено, программа закончена")
                       : QStringLiteral("Ошибка ввода: «%1» — не целое число, программа закончена")
                             .arg(step.entry);
        }
        // An entry typed otherwise than its decimal form ("$FF", " 7") is shown as typed too.
        if (step.n && step.entry != QString::number(*step.n))
            return QStringLiteral("Вводим N: «%1», n := %2").arg(step.entry).arg(*step.n);
        return QStringLiteral("Вводим N: n := %1").arg(decimal(step.n));
    case 2:
        return QStringLiteral("s := '' — пустая строка");
    case 30:
        if (step.condition.value_or(false))
            return QStringLiteral("Проверяем условие n > 0: %1 > 0 — истина, входим в тело цикла")
                .arg(step.testedN);
        return QStringLiteral("Условие n > 0 ложно (%1 > 0), %2")
            .arg(step.testedN)
            .arg(step.loopRanBefore ? QStringLiteral("цикл закончен")
                                    : QStringLiteral("тело цикла не выполняется ни разу"));
    case 10:
        return QStringLiteral("a := n mod 2 = %1 mod 2 = %2")
            .arg(decimal(step.nBefore), decimal(step.a));
    case 15:
        return QStringLiteral("s := IntToStr(a) + s = %1 + %2 = %3")
            .arg(pascalQuoted(decimal(step.a)), pascalQuoted(step.sBefore.value_or(QString())),
                 pascalQuoted(step.s.value_or(QString())));
    case 20:
        return QStringLiteral("n := n div 2 = %1").arg(decimal(step.n));
    case 40:
        return QStringLiteral("Печатаем: ") + printedText(step);
    case 70:
        return QStringLiteral("Программа закончена");
    default:
        return QString();
    }
}
