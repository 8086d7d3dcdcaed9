// Paints the cells of a colour map quickly: a cell is its background colour,
// its text when it has a short one, and the focus frame when it has the
// keyboard. The text is prepared once per distinct text and font rather than
// styled cell by cell; a selected text, or a text too wide for its cell, is
// painted as usual. Texts are drawn in the view's font and alignment: the
// model's font and alignment roles are not read. The table's grid is drawn
// here too, as what the cells leave of one fill in the grid's colour under
// them all: the table draws its grid as lines that the raster engine
// strokes pixel by pixel, a fifth of a large table's paint.
#pragma once

#include <QStyledItemDelegate>

#include "app/shared/static_text_cache.h"

class QTableView;

namespace jqx::app {

class ColourCellDelegate : public QStyledItemDelegate {
 public:
  // Paints table's cells and grid (the table's own grid is turned off, and
  // its style no longer paints a panel under each cell).
  explicit ColourCellDelegate(QTableView* table);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  // Paints the grid's colour under the cells of each paint of the table.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintGrid(const QRegion& region) const;
  // Paints the short text of a cell; false, with nothing painted, for a
  // selected cell or a text wider than its cell.
  bool PaintShortText(QPainter* painter, const QStyleOptionViewItem& option,
                      const QModelIndex& index, const QString& text, const QRect& cell) const;
  static void PaintFocus(QPainter* painter, const QStyleOptionViewItem& option, const QRect& cell);

  QTableView* table_;
  mutable StaticTextCache texts_;
};

}  // namespace jqx::app
