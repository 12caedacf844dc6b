#include "tracemodel.h"

#include "listing.h"

#include <QBrush>

namespace {

std::optional<Cell> cellOf(int column)
{
    switch (column) {
    case TraceModel::ValueN:
        return Cell::N;
    case TraceModel::ValueA:
        return Cell::A;
    case TraceModel::ValueS:
        return Cell::S;
    default:
        return std::nullopt;
    }
}

} // namespace

TraceModel::TraceModel(const TraceColours &colours, QObject *parent)
    : QAbstractTableModel(parent)
    , m_colours(colours)
{}

QColor TraceModel::markColour(CellMark mark) const
{
    switch (mark) {
    case CellMark::Read:
        return m_colours.read;
    case CellMark::Written:
        return m_colours.written;
    case CellMark::Idle:
        break;
    }
    return QColor();
}

void TraceModel::append(const TraceStep &step)
{
    beginInsertRows(QModelIndex(), int(m_steps.size()), int(m_steps.size()));
    m_steps << step;
    endInsertRows();
}

void TraceModel::removeLast()
{
    if (m_steps.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), int(m_steps.size() - 1), int(m_steps.size() - 1));
    m_steps.removeLast();
    endRemoveRows();
}

void TraceModel::clear()
{
    m_rowsToCome.clear();
    if (m_steps.isEmpty())
        return;
    beginResetModel();
    m_steps.clear();
    endResetModel();
}

void TraceModel::setRowsToCome(const QList<TraceStep> &rows)
{
    m_rowsToCome = rows;
    emit rowsToComeChanged();
}

void TraceModel::setPredictionShown(bool shown)
{
    if (shown == m_predictionShown)
        return;
    if (shown)
        beginInsertColumns(QModelIndex(), Prediction, Prediction);
    else
        beginRemoveColumns(QModelIndex(), Prediction, Prediction);
    m_predictionShown = shown;
    if (shown)
        endInsertColumns();
    else
        endRemoveColumns();
}

void TraceModel::setPrediction(int row, const QString &text, bool missed)
{
    if (row < 0 || row >= m_steps.size())
        return;
    m_steps[row].prediction = text;
    m_steps[row].predictionMissed = missed;
    if (m_predictionShown)
        emit dataChanged(index(row, Prediction), index(row, Prediction));
}

void TraceModel::setStatementFont(const QFont &font)
{
    m_statementFont = font;
    if (!m_steps.isEmpty())
        emit dataChanged(index(0, Statement), index(rowCount() - 1, Statement), {Qt::FontRole});
}

QString TraceModel::columnTitle(int column)
{
    switch (column) {
    case Line:
        return QStringLiteral("Строка");
    case Statement:
        return QStringLiteral("Оператор");
    case Condition:
        return QStringLiteral("Условие n > 0");
    case ValueN:
        return QStringLiteral("n");
    case ValueA:
        return QStringLiteral("a");
    case ValueS:
        return QStringLiteral("s");
    case Printed:
        return QStringLiteral("Вывод");
    case Sentence:
        return QStringLiteral("Пояснение");
    case Prediction:
        return QStringLiteral("Ответ");
    default:
        return QString();
    }
}

QString TraceModel::cellText(const TraceStep &step, int column)
{
    if (const auto cell = cellOf(column))
        return valueText(step, *cell);
    switch (column) {
    case Line:
        return step.line > 0 ? QString::number(step.line) : QString();
    case Statement:
        // The line's text without the indentation, which a table cell cannot show as such.
        return step.line > 0 ? programListing().value(step.line - 1).trimmed()
                             : QStringLiteral("(конец программы)");
    case Condition:
        return conditionText(step);
    case Printed:
        return printedText(step);
    case Sentence:
        return sentence(step);
    case Prediction:
        return step.prediction;
    default:
        return QString();
    }
}

int TraceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_steps.size());
}

int TraceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns + (m_predictionShown ? 1 : 0);
}

QVariant TraceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_steps.size())
        return {};
    const TraceStep &step = m_steps[index.row()];
    const auto cell = cellOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return cellText(step, index.column());
    case Qt::BackgroundRole:
        if (cell && step.mark(*cell) != CellMark::Idle)
            return QBrush(markColour(step.mark(*cell)));
        if (step.badEntry)
            return QBrush(badEntryColour());
        return {};
    case Qt::ForegroundRole:
        // The marks' colours are light whatever the theme: their text stays dark.
        if ((cell && step.mark(*cell) != CellMark::Idle) || step.badEntry)
            return QBrush(Qt::black);
        if (index.column() == Prediction && !step.prediction.isEmpty())
            return QBrush(step.predictionMissed ? QColor(192, 0, 0) : QColor(0, 128, 0));
        return {};
    case Qt::AccessibleTextRole: {
        // A reader reads a row as its cells' names alone: each names its column, and says
        // how the step used it.
        const QString text = cellText(step, index.column());
        if (text.isEmpty())
            return {};
        const QString use = data(index, Qt::AccessibleDescriptionRole).toString();
        return columnTitle(index.column()) + QStringLiteral(": ") + text +
               (use.isEmpty() ? QString() : QStringLiteral(", ") + use);
    }
    case Qt::AccessibleDescriptionRole:
        if (cell && step.mark(*cell) == CellMark::Written)
            return QStringLiteral("записано");
        if (cell && step.mark(*cell) == CellMark::Read)
            return QStringLiteral("прочитано");
        return {};
    case Qt::FontRole:
        if (index.column() == Statement && m_statementFont != QFont())
            return m_statementFont;
        return {};
    case Qt::TextAlignmentRole:
        if (cell && *cell != Cell::S)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == Line)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return columnTitle(section);
    if (section >= 0 && section < m_steps.size())
        return QString::number(m_steps[section].number);
    return {};
}
