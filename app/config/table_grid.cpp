/*
 * Writes the texts and colours the core sends into a table widget, creating cells as they are
 * first needed. Whenever a background is set, the text colour is chosen with it by comparing the
 * contrast of black and of white. What a screen reader says is stored in the same step as what the
 * eye sees.
 */
#include "app/config/table_grid.h"

#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace jqx::app {

QTableWidgetItem* CellAt(QTableWidget& table, int row, int column) {
  QTableWidgetItem* cell = table.item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    // Leaving out Qt::ItemIsEditable is what stops the table from opening its own editor.
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table.setItem(row, column, cell);
  }
  return cell;
}

namespace {

// Undoes the sRGB curve for each channel (0 to 1) and weighs them by how bright they look. The
// weights add up to 1, so black gives 0 and white gives 1.
double RelativeLuminance(const QColor& colour) {
  const auto linear = [](double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  // The lighter colour goes on top, so the order of the arguments does not matter. Black and white
  // give 1.05 / 0.05 = 21, equal colours give 1.
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor TextColourOn(const QColor& background) {
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  // Pure red has a luminance of 0.2126: black on it reaches about 5.3 and white about 4.0, so
  // black wins. A tie also goes to black.
  return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

CellBrushes BrushesOn(const QColor& background) {
  return {QBrush(background), QBrush(TextColourOn(background))};
}

void PaintCell(QTableWidgetItem& cell, const QColor& background) {
  cell.setBackground(background);
  cell.setForeground(TextColourOn(background));
}

TableGrid::TableGrid(QTableWidget& table) : table_(table) {}

void TableGrid::SetCellText(int row, int column, const std::string& text) {
  // Writes outside the table are dropped without a message.
  if (row < 0 || row >= table_.rowCount() || column < 0 || column >= table_.columnCount()) return;
  const QString value = QString::fromStdString(text);
  QTableWidgetItem* cell = CellAt(table_, row, column);
  cell->setText(value);
  // A screen reader reads the parameter a value belongs to with it.
  const QTableWidgetItem* name = table_.item(row, 0);
  // The name is read from column 0 at this moment, so it must be written before the value in
  // column 1.
  const bool named = column == 1 && name && !name->text().isEmpty();
  cell->setData(Qt::AccessibleTextRole,
                named ? name->text() + QStringLiteral(": ") + value : value);
}

// A shaded cell is fixed: a screen reader says so, as the eye sees it.
void TableGrid::SetCellColour(int row, int column, std::uint32_t rgb) {
  if (row < 0 || row >= table_.rowCount() || column < 0 || column >= table_.columnCount()) return;
  QTableWidgetItem* cell = CellAt(table_, row, column);
  PaintCell(*cell, QColor::fromRgb(rgb));
  // The empty value removes "read-only" from a cell that was shaded before.
  cell->setData(Qt::AccessibleDescriptionRole,
                rgb == kCellShaded ? QVariant(kReadOnlyCell) : QVariant());
}

void TableGrid::SetRowItem(int, CVelaItem*) {
  // The editor keeps the item of every row itself; the table needs nothing.
}

}  // namespace jqx::app
