/*
 * Wraps a HistoryGrid in a Qt table model for the History tab's time grid. fill hands the entries
 * to the grid inside a model reset, and the view then reads rows, cells and headers back from that
 * grid.
 */
#include "historygridmodel.h"

namespace umb {

HistoryGridModel::HistoryGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

bool HistoryGridModel::fill(std::vector<HistoryEntry> entries, bool visitedToday, std::int64_t now)
{
    // The reset brackets the grid change, so an attached view drops its old rows and asks again
    // instead of indexing rows that may be gone.
    beginResetModel();
    const bool filled = m_grid.FillHistoryGrid(std::move(entries), visitedToday, now);
    endResetModel();
    return filled;
}

int HistoryGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.rowCount();
}

int HistoryGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : HistoryGrid::kColumns;
}

QVariant HistoryGridModel::data(const QModelIndex &index, int role) const
{
    // Display and tooltip both return the cell text, so a cell cut off by its column shows in full
    // on hover; other roles get an empty QVariant.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return QString::fromStdString(m_grid.cell(index.row(), index.column()));
}

QVariant HistoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= HistoryGrid::kColumns)
        return {};
    // Headers stay blank until a fill has succeeded, so an empty grid at first use shows no header
    // row.
    return m_grid.filled() ? QString::fromStdString(HistoryGrid::header()[static_cast<size_t>(section)]) : QString();
}

} // namespace umb
