#include "traceexport.h"

#include "fonts.h"
#include "listing.h"
#include "tracemodel.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

namespace {

const QString stepTitle = QStringLiteral("Шаг");

// The rows as the table shows them, the step's number first.
QList<QStringList> tableRows(const QList<TraceStep> &steps)
{
    QList<QStringList> rows;
    QStringList titles{stepTitle};
    // The answers of «Предскажи шаг» go along where the run has any.
    const bool predicted = std::any_of(steps.begin(), steps.end(),
                                       [](const TraceStep &s) { return !s.prediction.isEmpty(); });
    const int columns = TraceModel::Columns + (predicted ? 1 : 0);
    for (int c = 0; c < columns; ++c)
        titles << TraceModel::columnTitle(c);
    rows << titles;
    for (const TraceStep &step : steps) {
        QStringList row{QString::number(step.number)};
        for (int c = 0; c < columns; ++c)
            row << TraceModel::cellText(step, c);
        rows << row;
    }
    return rows;
}

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The face the listing is printed in: the design's Courier New, or its stand-in.
QString listingFace()
{
    return designFont(QStringLiteral("Courier New"), 12).family();
}

// The cell's colour as an HTML style, for the marked cells of n, a and s.
QString markStyle(const TraceModel &table, const TraceStep &step, int column)
{
    const int cell = column - TraceModel::ValueN;
    if (cell < 0 || cell > 2)
        return QString();
    const CellMark mark = step.marks[size_t(cell)];
    if (mark == CellMark::Idle)
        return QString();
    return QStringLiteral(" bgcolor=\"%1\"").arg(table.markColour(mark).name());
}

// The table in HTML. On paper it spans the page, and every cell but the sentence keeps to one
// line, so that a statement or a binary number is never broken.
enum class Medium { Clipboard, Paper };

QString htmlTable(const TraceModel &table, Medium medium)
{
    const QList<TraceStep> &steps = table.steps();
    const bool paper = medium == Medium::Paper;
    const QList<QStringList> rows = tableRows(steps);
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"%1 "
                                  "style=\"border-collapse: collapse; font-size: %2pt\">\n")
                       .arg(paper ? QStringLiteral(" width=\"100%\"") : QString())
                       .arg(paper ? 8 : 10);
    html += QStringLiteral("<tr>");
    for (const QString &title : rows.first())
        html += QStringLiteral("<th>") + title.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>\n");
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const TraceStep &step = steps[r - 1];
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const int column = int(c) - 1;
            QString style;
            if (paper && column != TraceModel::Sentence)
                style = QStringLiteral(" style=\"white-space: nowrap%1\"")
                            .arg(column == TraceModel::Statement
                                     ? QStringLiteral("; font-family: '%1'").arg(listingFace())
                                     : QString());
            html += QStringLiteral("<td%1%2>").arg(markStyle(table, step, column), style) +
                    rows[r][c].toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n");
    return html;
}

// N as the run read it, and its result line, as the handout prints them.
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

} // namespace

QString traceAsTsv(const TraceModel &table)
{
    const QList<TraceStep> &steps = table.steps();
    QString text;
    for (QStringList row : tableRows(steps)) {
        for (QString &field : row) {
            field.replace(QLatin1Char('\t'), QLatin1Char(' '));
            field.replace(QLatin1Char('\r'), QLatin1Char(' '));
            field.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

QString traceAsHtml(const TraceModel &table)
{
    return QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n") +
           htmlTable(table, Medium::Clipboard) + QStringLiteral("</body></html>\n");
}

QByteArray traceAsCsv(const TraceModel &table)
{
    const QList<TraceStep> &steps = table.steps();
    QString text;
    for (const QStringList &row : tableRows(steps)) {
        QStringList fields;
        for (const QString &field : row)
            fields << csvField(field);
        text += fields.join(QLatin1Char(';')) + QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString handoutHtml(const TraceModel &table)
{
    const QList<TraceStep> &steps = table.steps();
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n");
    html += QStringLiteral("<h2>Циклы с условием. Двоичная запись числа.</h2>\n");
    html += QStringLiteral("<p>Задание: перевести целое десятичное число в двоичную систему "
                           "счисления.</p>\n");
    html += QStringLiteral("<p><b>Программа</b></p>\n<pre style=\"font-family: '%1'\">")
                .arg(listingFace());
    const QStringList &lines = programListing();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        html += QStringLiteral("%1  %2\n").arg(i + 1, 2).arg(lines[i].toHtmlEscaped());
    }
    html += QStringLiteral("</pre>\n");
    html += QStringLiteral("<p><b>N = %1</b></p>\n").arg(entryOf(steps).toHtmlEscaped());
    html += QStringLiteral("<p><b>Трассировочная таблица</b></p>\n");
    html += htmlTable(table, Medium::Paper);
    html += QStringLiteral("<p><b>Результат:</b> %1</p>\n").arg(resultOf(steps).toHtmlEscaped());
    // «Предскажи шаг»: whose answers these are, and how they went.
    if (!table.predictionSummary().isEmpty()) {
        html += QStringLiteral("<p><b>Ученик:</b> ________________________________</p>\n");
        html += QStringLiteral("<p>%1</p>\n")
                    .arg(table.predictionSummary().toHtmlEscaped().replace(QLatin1Char('\n'),
                                                                           QLatin1String("<br>")));
    }
    html += QStringLiteral("</body></html>\n");
    return html;
}

QByteArray handoutPdf(const TraceModel &table)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Трассировочная таблица"));
        writer.setCreator(QStringLiteral("loopdemo"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setResolution(300);

        QTextDocument doc;
        QFont font = designFont(QStringLiteral("Tahoma"), 12);
        font.setPointSize(10);
        doc.setDefaultFont(font);
        doc.setHtml(handoutHtml(table));
        doc.print(&writer);
    }
    buffer.close();
    return bytes;
}
