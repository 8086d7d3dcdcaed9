/*
 * Serves one memory area as a read-only table whose first row and first column are labels. A
 * request for a label cell is answered from its position alone; for a data cell the conflict
 * model's current colour is looked up and returned as a brush or as words. No cell state is kept
 * here, so Changed() must follow a change in the conflict model for views to ask again.
 */
#include "app/config/conflict_grid_model.h"

#include <QBrush>
#include <QColor>
#include <array>
#include <iterator>

#include "app/config/table_grid.h"

namespace jqx::app {
namespace {

// A map's cells take only a handful of colours: each one's brushes (the
// cell's and its text's) are made once.
const CellBrushes& BrushesFor(std::uint32_t colour) {
  static const std::uint32_t known[] = {kColourUnused, kColourValid, kColourConflict,
                                        kColourExceeded, kColourSelected};
  // Built on the first call, in the order of known, so one index serves both arrays.
  static const std::array<CellBrushes, std::size(known)> brushes = [] {
    std::array<CellBrushes, std::size(known)> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = BrushesOn(QColor::fromRgb(known[i]));
    return made;
  }();
  for (std::size_t i = 0; i < brushes.size(); ++i) {
    if (known[i] == colour) return brushes[i];
  }
  // Holds the brushes of a colour outside the list. The next such colour on the same thread
  // overwrites them, so a caller must copy what it needs at once, as data() does.
  thread_local CellBrushes other;
  other = BrushesOn(QColor::fromRgb(colour));
  return other;
}

}  // namespace

ConflictGridModel::ConflictGridModel(const ConflictModel& model, MemoryArea area, QObject* parent)
    : QAbstractTableModel(parent), model_(model), area_(area) {}

int ConflictGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a cell, and cells of a table have no children. The extra row is the one
  // with the column numbers.
  return parent.isValid() ? 0 : kMemoryGridRows + 1;
}

int ConflictGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kMemoryGridColumns + 1;
}

QVariant ConflictGridModel::LabelData(int row, int column, int role) const {
  if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
  // Byte numbers start at 0, so column 1 shows "0" and column 32 shows "31". The corner cell stays
  // empty.
  if (row == 0 && column > 0) return QString::number(column - 1);
  if (column == 0 && row > 0) return QString::fromStdString(GridRowLabel(area_, row));
  return {};
}

QVariant ConflictGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = index.row();
  const int column = index.column();
  if (row == 0 || column == 0) return LabelData(row, column, role);
  const int cell = GridCellAt(row, column);
  const std::uint32_t colour = model_.CellColour(area_, cell);
  switch (role) {
    // Brushes, as the view paints with them: a colour would be converted
    // for every cell.
    case Qt::BackgroundRole:
      return BrushesFor(colour).background;
    case Qt::ForegroundRole:
      return BrushesFor(colour).text;
    case Qt::AccessibleTextRole:
      return QString::fromStdString(CellDescription(area_, cell, colour));
    default:
      return {};
  }
}

void ConflictGridModel::Changed() {
  // The range starts at (1, 1) because the labels do not depend on the colours.
  emit dataChanged(index(1, 1), index(kMemoryGridRows, kMemoryGridColumns),
                   {Qt::BackgroundRole, Qt::ForegroundRole, Qt::AccessibleTextRole});
}

}  // namespace jqx::app
