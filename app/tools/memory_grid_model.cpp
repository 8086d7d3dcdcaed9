/*
 * Presents a memory grid it does not own to a table view, turning cells into text and brushes on
 * request. Column 0 is the row's label and the byte columns follow from 1. Blank rows may come
 * after the grid's own; they count in rowCount but carry no data and no flags. The grid must
 * outlive the model, and whoever alters it must call Changed for the view to notice.
 */
#include "app/tools/memory_grid_model.h"

#include <algorithm>

#include <QColor>

#include "app/config/table_grid.h"

namespace jqx::app {
namespace {

const QColor kLabelColour = QColor::fromRgb(0x31, 0x6A, 0xC5);
const QColor kShadedColour = QColor::fromRgb(0xC8, 0xC8, 0xC8);
const QColor kPlainColour = QColor(Qt::white);

}  // namespace

MemoryGridModel::MemoryGridModel(const MemoryGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int MemoryGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.Rows() + rowsAfter_;
}

// For a grid of 100 rows, going from 5 blank rows to 8 inserts rows 105 to 107, and going back
// removes the same ones. A negative count is taken as 0.
void MemoryGridModel::SetRowsAfter(int rows) {
  rows = std::max(0, rows);
  if (rows == rowsAfter_) return;
  const int first = grid_.Rows() + std::min(rows, rowsAfter_);
  const int last = grid_.Rows() + std::max(rows, rowsAfter_) - 1;
  if (rows > rowsAfter_) {
    // The count may change only between the begin and end calls, which keep the view's own
    // bookkeeping in step.
    beginInsertRows({}, first, last);
    rowsAfter_ = rows;
    endInsertRows();
  } else {
    beginRemoveRows({}, first, last);
    rowsAfter_ = rows;
    endRemoveRows();
  }
}

Qt::ItemFlags MemoryGridModel::flags(const QModelIndex& index) const {
  // Without flags a blank row can be neither selected nor clicked, so the view emits no clicked
  // signal for it.
  if (!index.isValid() || index.row() >= grid_.Rows()) return Qt::NoItemFlags;
  return QAbstractTableModel::flags(index);
}

int MemoryGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : MemoryGrid::kColumns + 1;
}

QString MemoryGridModel::CellText(int row, int column) const {
  return QString::fromStdString(column == 0 ? grid_.RowLabel(row) : grid_.Cell(row, column));
}

QVariant MemoryGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= grid_.Rows()) return {};
  const int row = index.row();
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return CellText(row, column);
    // Brushes, as the view paints with them: a colour would be converted
    // for every cell.
    case Qt::BackgroundRole:
      return Shade(row, column).background;
    case Qt::ForegroundRole:
      return Shade(row, column).text;
    case Qt::AccessibleTextRole:
      return QString::fromStdString(grid_.CellDescription(row, column));
    default:
      return {};
  }
}

const CellBrushes& MemoryGridModel::Shade(int row, int column) const {
  static const CellBrushes label = BrushesOn(kLabelColour);
  static const CellBrushes shaded = BrushesOn(kShadedColour);
  static const CellBrushes plain = BrushesOn(kPlainColour);
  if (column == 0) return label;
  return grid_.Shaded(row, column) ? shaded : plain;
}

QVariant MemoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section == 0) return QStringLiteral("Addr");
  // The labels are decimal and count from zero: section 1 shows "00" and section 11 shows "10".
  return QStringLiteral("%1").arg(section - 1, 2, 10, QLatin1Char('0'));
}

// Announces new contents only; a change in the number of rows has to go through SetRowsAfter.
void MemoryGridModel::Changed() {
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

}  // namespace jqx::app
