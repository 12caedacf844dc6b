#include "cellpast.h"

CellPast::CellPast(const QString &variable, bool quoted)
    : m_variable(variable)
    , m_quoted(quoted)
{}

void CellPast::add(const QString &value)
{
    // The text grows by one value at a time: a cell is written once or twice per pass of the
    // loop, and its tooltip is set at every write.
    m_told += m_ends.isEmpty() ? m_variable + QStringLiteral(": ") : QStringLiteral(" → ");
    m_told += m_quoted ? QStringLiteral("«") + value + QStringLiteral("»") : value;
    m_ends << m_told.size();
}

void CellPast::truncate(qsizetype count)
{
    if (count < 0 || count >= m_ends.size())
        return;
    m_ends.resize(count);
    if (count == 0)
        m_told.clear();
    else
        m_told.truncate(m_ends.last());
}

QStringList CellPast::values() const
{
    QStringList values;
    const qsizetype open = m_quoted ? 1 : 0;
    qsizetype from = m_variable.size() + 2; // after "n: "
    for (qsizetype end : m_ends) {
        values << m_told.mid(from + open, end - from - 2 * open);
        from = end + 3; // after " → "
    }
    return values;
}

QString CellPast::description() const
{
    if (m_ends.isEmpty())
        return QStringLiteral("%1: значения ещё нет").arg(m_variable);
    return m_told;
}
