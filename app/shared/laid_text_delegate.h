// Paints the items of a view (tree rows, table cells) as the style does,
// except that an item's short text is drawn from a copy laid out once
// (laid_texts.h) instead of being shaped again, twice, at every paint: most
// of a large tree's repaint. The item with the keyboard focus, an item being
// edited and a text that does not fit are painted by the style alone.
#pragma once

#include <QStyledItemDelegate>

#include "app/shared/laid_texts.h"

namespace jqx::app {

class LaidTextDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  mutable LaidTexts texts_;
};

}  // namespace jqx::app
