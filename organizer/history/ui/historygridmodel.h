#pragma once

#include "historygrid.h"

#include <QAbstractTableModel>

namespace umb {

// HGrid's cells: the time grid's rows, each cell written when the view asks
// for it, so a long history fills the grid at once. The header row shows
// only once the grid was filled.
class HistoryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit HistoryGridModel(QObject *parent = nullptr);

    // FillHistoryGrid: false, keeping the rows shown, when no entry is accepted.
    bool fill(std::vector<HistoryEntry> entries, bool visitedToday, std::int64_t now);
    const HistoryGrid &grid() const { return m_grid; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    HistoryGrid m_grid;
};

} // namespace umb
