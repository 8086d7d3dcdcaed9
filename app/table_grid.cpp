#include "app/table_grid.h"

#include <QTableWidget>

namespace jqx::app {

QTableWidgetItem* CellAt(QTableWidget& table, int row, int column) {
  QTableWidgetItem* cell = table.item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table.setItem(row, column, cell);
  }
  return cell;
}

TableGrid::TableGrid(QTableWidget& table) : table_(table) {}

void TableGrid::SetCellText(int row, int column, const std::string& text) {
  if (row < 0 || row >= table_.rowCount() || column < 0 || column >= table_.columnCount()) return;
  const QString value = QString::fromStdString(text);
  QTableWidgetItem* cell = CellAt(table_, row, column);
  cell->setText(value);
  // A screen reader reads the parameter a value belongs to with it.
  const QTableWidgetItem* name = table_.item(row, 0);
  cell->setData(Qt::AccessibleTextRole,
                column == 1 && name ? name->text() + QStringLiteral(": ") + value : value);
}

void TableGrid::SetCellColour(int row, int column, std::uint32_t rgb) {
  if (row < 0 || row >= table_.rowCount() || column < 0 || column >= table_.columnCount()) return;
  CellAt(table_, row, column)->setBackground(QColor::fromRgb(rgb));
}

void TableGrid::SetRowItem(int, CVelaItem*) {
  // The editor keeps the item of every row itself; the table needs nothing.
}

}  // namespace jqx::app
