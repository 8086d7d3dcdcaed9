// Paints the cells of a colour map quickly: a cell without text is only its
// background colour (and the focus frame when it has the keyboard), so it
// is filled rather than laid out and styled like a text cell; cells with
// text (the labels) are painted as usual.
#pragma once

#include <QStyledItemDelegate>

namespace jqx::app {

class ColourCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace jqx::app
