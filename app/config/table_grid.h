// The parameter grid as the core writes to it, over a table widget: cell
// texts, cell colours and the item of each row. Cells are read-only to the
// user; editing happens in the editors the view lays over them.
#pragma once

#include <QBrush>
#include <QString>
#include <vector>

#include "model/param_grid.h"

class QTableWidget;
class QTableWidgetItem;

namespace jqx::app {

// What a screen reader says of a cell that cannot be edited.
inline const QString kReadOnlyCell = QStringLiteral("read-only");

class TableGrid : public IParamGrid {
 public:
  explicit TableGrid(QTableWidget& table);
  void SetCellText(int row, int column, const std::string& text) override;
  void SetCellColour(int row, int column, std::uint32_t rgb) override;
  void SetRowItem(int row, CVelaItem* item) override;

 private:
  QTableWidget& table_;
};

// A table cell, created on first use, never editable in place.
QTableWidgetItem* CellAt(QTableWidget& table, int row, int column);
// The text colour (black or white) that reads best on background.
QColor TextColourOn(const QColor& background);
// A cell's background brush and the brush of the text that reads best on
// it, as item views paint with them.
struct CellBrushes {
  QBrush background;
  QBrush text;
};
CellBrushes BrushesOn(const QColor& background);
// Gives a cell its background and, with it, the text colour (black or
// white) that reads best on it, whatever the desktop's palette.
void PaintCell(QTableWidgetItem& cell, const QColor& background);
// The contrast ratio of two colours (1 to 21).
double ContrastRatio(const QColor& first, const QColor& second);

}  // namespace jqx::app
