#include "handout.h"

#include "listing.h"
#include "paperpdf.h"
#include "tracemodel.h"

#include <QBrush>

#include <algorithm>

namespace {

const QString stepTitle = QStringLiteral("Шаг");
const QString task = QStringLiteral("Задание: перевести целое десятичное число в двоичную систему "
                                    "счисления.");

// N as the run read it, exactly as typed.
QString entryOf(const QList<TraceStep> &steps)
{
    for (const TraceStep &step : steps)
        if (step.step == Step::ReadN)
            return step.entry;
    return QString();
}

QString resultOf(const QList<TraceStep> &steps)
{
    for (const TraceStep &step : steps) {
        if (step.step == Step::Result && !step.printed.isEmpty())
            return step.printed.first();
        if (step.badEntry)
            return QStringLiteral("Ошибка ввода...");
    }
    return QStringLiteral("программа не дошла до результата");
}

// The columns that keep to their texts: a number, a statement of the listing.
PaperColumn fitted(const QString &title, qreal share, bool monospace = false, bool right = false)
{
    return PaperColumn{title, share, 0, monospace, right};
}

PaperColumn weighted(const QString &title, qreal weight, bool right = false, bool yields = false)
{
    return PaperColumn{title, 0, weight, false, right, yields};
}

PaperSheet sheetFor(const QString &title)
{
    PaperSheet sheet;
    sheet.title = title;
    sheet.listing = programListing();
    return sheet;
}

} // namespace

QByteArray handoutPdf(const TraceModel &table)
{
    const QList<TraceStep> &steps = table.steps();
    PaperSheet sheet = sheetFor(QStringLiteral("Трассировочная таблица"));
    sheet.heading =
        QStringLiteral("Циклы с условием. Двоичная запись числа. Трассировочная таблица");
    sheet.notes = {
        {task, QColor(), false},
        {QStringLiteral("N = ") + entryOf(steps), QColor(), true},
        {QStringLiteral("Результат: ") + resultOf(steps), QColor(), true},
        {QStringLiteral("переменная записана на этом шаге"), table.markColour(CellMark::Written),
         false},
        {QStringLiteral("переменная прочитана на этом шаге"), table.markColour(CellMark::Read),
         false},
    };
    // «Предскажи шаг»: whose answers these are and how they went, and a column of them.
    const bool predicted = std::any_of(steps.begin(), steps.end(),
                                       [](const TraceStep &s) { return !s.prediction.isEmpty(); });
    if (predicted) {
        sheet.notes << PaperNote{QStringLiteral("Ученик: ______________________________"), QColor(),
                                 false};
        for (const QString &line :
             table.predictionSummary().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            sheet.notes << PaperNote{line, QColor(), false};
    }
    if (std::any_of(steps.begin(), steps.end(), [](const TraceStep &s) { return s.badEntry; }))
        sheet.notes << PaperNote{QStringLiteral("ввод не удался: N — не целое число"),
                                 TraceModel::badEntryColour(), false};
    // The sentence takes what the others leave, a third of the width at the least; a binary
    // number in s or in the output wraps where its share ends.
    sheet.columns = {fitted(stepTitle, 0.04, false, true),
                     fitted(TraceModel::columnTitle(TraceModel::Line), 0.05, false, true),
                     fitted(TraceModel::columnTitle(TraceModel::Statement), 0.16, true),
                     fitted(TraceModel::columnTitle(TraceModel::Condition), 0.14),
                     fitted(TraceModel::columnTitle(TraceModel::ValueN), 0.07, false, true),
                     fitted(TraceModel::columnTitle(TraceModel::ValueA), 0.03, false, true),
                     fitted(TraceModel::columnTitle(TraceModel::ValueS), 0.13),
                     fitted(TraceModel::columnTitle(TraceModel::Printed), 0.08),
                     weighted(TraceModel::columnTitle(TraceModel::Sentence), 1, false, true)};
    if (predicted)
        sheet.columns << fitted(TraceModel::columnTitle(TraceModel::Prediction), 0.1);
    const int columns = TraceModel::Columns + (predicted ? 1 : 0);
    for (int r = 0; r < table.rowCount(); ++r) {
        QList<PaperCell> row{{QString::number(steps[r].number), QColor()}};
        for (int c = 0; c < columns; ++c) {
            const QModelIndex index = table.index(r, c);
            // The cell's colour as the table on screen has it: a mark, or the bad entry's row.
            const QVariant brush = table.data(index, Qt::BackgroundRole);
            row << PaperCell{TraceModel::cellText(steps[r], c),
                             brush.isValid() ? brush.value<QBrush>().color() : QColor()};
        }
        sheet.rows << row;
    }
    sheet.closing = {{QStringLiteral("Результат: ") + resultOf(steps), QColor(), true}};
    sheet.closingRepeatsNote = true;
    return paperPdf(sheet);
}

QByteArray worksheetPdf(const TraceModel &table)
{
    const QList<TraceStep> &steps = table.steps();
    PaperSheet sheet = sheetFor(QStringLiteral("Бланк трассировочной таблицы"));
    sheet.heading = QStringLiteral("Бланк трассировочной таблицы");
    sheet.notes = {
        {task, QColor(), false},
        {QStringLiteral("N = ") + entryOf(steps), QColor(), true},
        {QStringLiteral("Выполните программу по шагам и заполните пустые клетки: условие цикла "
                        "и его значение (истина или ложь), значения n, a и s после шага и то, "
                        "что напечатано."),
         QColor(), false},
        {QStringLiteral("Фамилия, имя: ______________________________   Класс: ______"), QColor(),
         false},
    };
    // Room to write: s takes the most, since it grows to 31 digits.
    sheet.columns = {fitted(stepTitle, 0.04, false, true),
                     fitted(TraceModel::columnTitle(TraceModel::Line), 0.05, false, true),
                     fitted(TraceModel::columnTitle(TraceModel::Statement), 0.18, true),
                     weighted(TraceModel::columnTitle(TraceModel::Condition), 2.2),
                     weighted(TraceModel::columnTitle(TraceModel::ValueN), 1.6),
                     weighted(TraceModel::columnTitle(TraceModel::ValueA), 0.6),
                     weighted(TraceModel::columnTitle(TraceModel::ValueS), 3.6),
                     weighted(TraceModel::columnTitle(TraceModel::Printed), 2.6)};
    for (const TraceStep &step : steps)
        sheet.rows << QList<PaperCell>{
            {QString::number(step.number), QColor()},
            {TraceModel::cellText(step, TraceModel::Line), QColor()},
            {TraceModel::cellText(step, TraceModel::Statement), QColor()},
            {},
            {},
            {},
            {},
            {}};
    sheet.minRowMillimetres = 7.5;
    sheet.closing = {{QStringLiteral("Результат: ______________________________________________"),
                      QColor(), true}};
    return paperPdf(sheet);
}
