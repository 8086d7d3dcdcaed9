#include "app/config/colour_cell_delegate.h"

#include <QApplication>
#include <QPainter>

namespace jqx::app {

void ColourCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  if (index.data(Qt::DisplayRole).isValid()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
  if (!(option.state & QStyle::State_HasFocus)) return;
  QStyleOptionFocusRect focus;
  focus.QStyleOption::operator=(option);
  focus.backgroundColor = option.palette.color(QPalette::Window);
  const QWidget* widget = option.widget;
  (widget ? widget->style() : QApplication::style())
      ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
}

}  // namespace jqx::app
