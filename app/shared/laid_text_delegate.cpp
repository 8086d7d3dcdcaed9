#include "app/shared/laid_text_delegate.h"

#include <QPainter>
#include <QStyle>

namespace jqx::app {

void LaidTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem row(option);
  initStyleOption(&row, index);
  const QString text = row.text;
  // Without its text the item is laid out without measuring it: the text's
  // place is what the check box and the icon leave of the item either way.
  row.text.clear();
  const QStyle* style = ItemStyle(row);
  const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &row, row.widget);
  const QStyle::State alone = QStyle::State_HasFocus | QStyle::State_Editing;
  if (text.isEmpty() || (row.state & alone) || !texts_.Fits(row, area, text)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The style paints the item without its text (background, check box,
  // icon), then the text goes where the style would have put it.
  const QColor colour = ItemTextColour(row);
  painter->save();
  style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
  painter->restore();
  texts_.Draw(painter, row, area, text, colour);
}

}  // namespace jqx::app
