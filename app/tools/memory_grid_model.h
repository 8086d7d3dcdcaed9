// One memory grid of the memory monitor as a table model: the address label
// and the 16 byte cells of each row, their shading and what a screen reader
// says of each cell, read from the monitor's grid when the view asks. Only
// the cells in view are ever turned into text.
#pragma once

#include <QAbstractTableModel>

#include "app/config/table_grid.h"
#include "link/memory_grid.h"

namespace jqx::app {

class MemoryGridModel : public QAbstractTableModel {
 public:
  MemoryGridModel(const MemoryGrid& grid, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The grid changed: the view fetches again what it shows.
  void Changed();
  // Blank rows after the grid's last, so that the view can scroll any row
  // of the grid to its top (the row reads and sends start from).
  void SetRowsAfter(int rows);
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  QString CellText(int row, int column) const;
  const CellBrushes& Shade(int row, int column) const;

  const MemoryGrid& grid_;
  int rowsAfter_ = 0;
};

}  // namespace jqx::app
