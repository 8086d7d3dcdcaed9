#include "app/shared/colour_cell_delegate.h"

#include <QPainter>
#include <QTableView>

namespace jqx::app {
namespace {

constexpr int kGridLine = 1;

QColor GridColour(const QStyleOptionViewItem& option) {
  return QColor::fromRgba(static_cast<QRgb>(
      ItemStyle(option)->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget)));
}

// The cell's own background, else the table's, which the cell covers.
QBrush Background(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const QVariant background = index.data(Qt::BackgroundRole);
  return background.isValid() ? background.value<QBrush>() : option.palette.base();
}

}  // namespace

ColourCellDelegate::ColourCellDelegate(QTableView* table) : QStyledItemDelegate(table) {
  table->setShowGrid(false);
}

void ColourCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // The grid's colour goes under the whole cell and the cell over it, less
  // the line on its trailing side and the one below it, where the table
  // would have drawn its grid.
  painter->fillRect(option.rect, GridColour(option));
  const QRect cell = option.direction == Qt::RightToLeft
                         ? option.rect.adjusted(kGridLine, 0, 0, -kGridLine)
                         : option.rect.adjusted(0, 0, -kGridLine, -kGridLine);
  painter->fillRect(cell, Background(option, index));
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty() && !PaintShortText(painter, option, index, text, cell)) {
    QStyleOptionViewItem inside(option);
    inside.rect = cell;
    QStyledItemDelegate::paint(painter, inside, index);
  }
  if (option.state & QStyle::State_HasFocus) PaintFocus(painter, option, cell);
}

bool ColourCellDelegate::PaintShortText(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index, const QString& text,
                                        const QRect& cell) const {
  if ((option.state & QStyle::State_Selected) || !texts_.Fits(option, cell, text)) return false;
  const QVariant foreground = index.data(Qt::ForegroundRole);
  texts_.Draw(painter, option, cell, text,
              foreground.isValid() ? foreground.value<QBrush>().color()
                                   : option.palette.color(QPalette::Text));
  return true;
}

void ColourCellDelegate::PaintFocus(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QRect& cell) {
  QStyleOptionFocusRect focus;
  focus.QStyleOption::operator=(option);
  focus.rect = cell;
  focus.backgroundColor = option.palette.color(QPalette::Window);
  ItemStyle(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

}  // namespace jqx::app
