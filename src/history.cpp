#include "history.h"

CellPast::CellPast(const QString &variable, bool quoted)
    : m_variable(variable)
    , m_quoted(quoted)
{}

void CellPast::add(const QString &value)
{
    m_values << value;
}

void CellPast::truncate(qsizetype count)
{
    if (count >= 0 && count < m_values.size())
        m_values.resize(count);
}

QString CellPast::description() const
{
    if (m_values.isEmpty())
        return QStringLiteral("%1: значения ещё нет").arg(m_variable);
    QStringList shown;
    shown.reserve(m_values.size());
    for (const QString &value : m_values)
        shown << (m_quoted ? QStringLiteral("«%1»").arg(value) : value);
    return m_variable + QStringLiteral(": ") + shown.join(QStringLiteral(" → "));
}
