// One memory grid of Conflict Detection as a table model over the colour
// array the conflict model keeps: row 0 numbers the columns, column 0
// labels the rows, and every data cell shows its colour (with the text
// colour that reads on it) and says in words what the colour means. Only
// the cells in view are asked for.
#pragma once

#include <QAbstractTableModel>

#include "mapping/conflict_model.h"

namespace jqx::app {

class ConflictGridModel : public QAbstractTableModel {
 public:
  ConflictGridModel(const ConflictModel& model, MemoryArea area, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // The colours changed: the view fetches again what it shows.
  void Changed();

 private:
  QVariant LabelData(int row, int column, int role) const;

  const ConflictModel& model_;
  MemoryArea area_;
};

}  // namespace jqx::app
