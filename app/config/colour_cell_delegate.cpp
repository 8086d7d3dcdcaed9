#include "app/config/colour_cell_delegate.h"

#include <QApplication>
#include <QPainter>

namespace jqx::app {
namespace {

// A grid shows a few hundred distinct texts (byte values, row labels); the
// cache starts again past this rather than grow with every label ever seen.
constexpr qsizetype kMostTexts = 4096;

const QStyle* StyleOf(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

void ColourCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) {
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
  } else if (!PaintShortText(painter, option, index, text)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  if (option.state & QStyle::State_HasFocus) PaintFocus(painter, option);
}

bool ColourCellDelegate::PaintShortText(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index, const QString& text) const {
  if (option.state & QStyle::State_Selected) return false;
  // The text keeps the margins the style gives item texts.
  const int margin =
      StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
  const QStaticText& laid = Laid(text, option.font);
  if (laid.size().width() > room.width()) return false;
  painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
  const QVariant foreground = index.data(Qt::ForegroundRole);
  painter->setPen(foreground.isValid() ? foreground.value<QBrush>().color()
                                       : option.palette.color(QPalette::Text));
  painter->setFont(option.font);
  const qreal top = room.top() + (room.height() - laid.size().height()) / 2;
  painter->drawStaticText(QPointF(room.left(), top), laid);
  return true;
}

const QStaticText& ColourCellDelegate::Laid(const QString& text, const QFont& font) const {
  if (font != font_ || laid_.size() >= kMostTexts) {
    laid_.clear();
    font_ = font;
  }
  auto found = laid_.find(text);
  if (found == laid_.end()) {
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.prepare(QTransform(), font);
    found = laid_.insert(text, laid);
  }
  return *found;
}

void ColourCellDelegate::PaintFocus(QPainter* painter, const QStyleOptionViewItem& option) {
  QStyleOptionFocusRect focus;
  focus.QStyleOption::operator=(option);
  focus.backgroundColor = option.palette.color(QPalette::Window);
  StyleOf(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

}  // namespace jqx::app
