// Paints tree rows as the style does, except that a row's short text is
// drawn from a copy laid out once (laid_texts.h) instead of being shaped
// again at every paint, which was most of a large tree's repaint. The row
// with the keyboard focus, a row being edited and a text that does not fit
// are painted by the style alone.
#pragma once

#include <QStyledItemDelegate>

#include "app/shared/laid_texts.h"

namespace jqx::app {

class TreeRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  mutable LaidTexts texts_;
};

}  // namespace jqx::app
