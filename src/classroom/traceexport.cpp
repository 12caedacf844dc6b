#include "traceexport.h"

#include "tracemodel.h"

#include <QBrush>
#include <QRegularExpression>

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
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\t')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A binary number of more than ten digits with a zero-width space after every eight: a word
// processor (LibreOffice Writer) breaks no word in a table cell, and widens the column past the
// page for s's 31 digits instead. The space is invisible; the text reads as the table's.
QString breakableNumbers(const QString &html)
{
    static const QRegularExpression longNumber(QStringLiteral("\\d{11,}"));
    if (!html.contains(longNumber))
        return html;
    QString broken;
    qsizetype done = 0;
    for (auto it = longNumber.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        broken += html.mid(done, m.capturedStart() - done);
        const QString digits = m.captured();
        for (qsizetype i = 0; i < digits.size(); i += 8)
            broken += (i ? QStringLiteral("&#8203;") : QString()) + digits.mid(i, 8);
        done = m.capturedEnd();
    }
    return broken + html.mid(done);
}

// A cell's text in HTML exactly as the table shows it: a blank that HTML would fold away (at
// either end of the cell, or after another blank, as in «В двоичной  = 1101») is a non-breaking
// one, so that a word processor keeps it; the others still let the line wrap.
QString htmlText(const QString &text)
{
    QString html;
    html.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') &&
            (i == 0 || i + 1 == text.size() || text[i - 1] == QLatin1Char(' ')))
            html += QLatin1String("&nbsp;");
        else if (c == QLatin1Char('<'))
            html += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            html += QLatin1String("&gt;");
        else if (c == QLatin1Char('&'))
            html += QLatin1String("&amp;");
        else if (c == QLatin1Char('"'))
            html += QLatin1String("&quot;");
        else
            html += c;
    }
    return breakableNumbers(html);
}

// The cell's colour as an HTML attribute, for the marked cells of n, a and s and the bad
// entry's row, as the table on screen has them.
QString colourOf(const TraceModel &table, int row, int column)
{
    if (column < 0)
        return QString();
    const QVariant brush = table.data(table.index(row, column), Qt::BackgroundRole);
    if (!brush.isValid())
        return QString();
    return QStringLiteral(" bgcolor=\"%1\"").arg(brush.value<QBrush>().color().name());
}

// The columns' shares of a portrait A4 page in a word processor: the sentence wraps in the
// widest, a binary number in s wraps anywhere. They are the header cells' CSS widths, which
// LibreOffice Writer follows (it takes <col> widths in per cent as no widths at all).
constexpr int columnPercent[] = {4, 5, 17, 12, 9, 3, 15, 12, 23};

QString htmlTable(const TraceModel &table)
{
    const QList<QStringList> rows = tableRows(table.steps());
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "width=\"100%\" style=\"border-collapse: collapse; "
                                  "font-size: 9pt\">\n");
    // A header in <thead> is the one a word processor repeats on every page.
    html += QStringLiteral("<thead><tr>");
    for (qsizetype c = 0; c < rows.first().size(); ++c)
        html += QStringLiteral("<th style=\"width: %1%\">").arg(columnPercent[c]) +
                htmlText(rows.first()[c]) + QStringLiteral("</th>");
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (qsizetype r = 1; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const int column = int(c) - 1;
            const QString wrap = column == TraceModel::ValueS
                                     ? QStringLiteral(" style=\"word-break: break-all\"")
                                     : QString();
            html += QStringLiteral("<td%1%2>").arg(colourOf(table, int(r - 1), column), wrap) +
                    htmlText(rows[r][c]) + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n</table>\n");
    return html;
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
           htmlTable(table) + QStringLiteral("</body></html>\n");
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
