#include "history.h"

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

void CellPast::clear()
{
    m_told.clear();
    m_ends.clear();
}

QString CellPast::description() const
{
    if (m_ends.isEmpty())
        return QStringLiteral("%1: значения ещё нет").arg(m_variable);
    return m_told;
}
