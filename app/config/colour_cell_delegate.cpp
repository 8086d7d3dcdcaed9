#include "app/config/colour_cell_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTableView>

namespace jqx::app {
namespace {

// A grid shows a few hundred distinct texts (byte values, row labels); the
// cache starts again past this rather than grow with every label ever seen.
constexpr qsizetype kMostTexts = 4096;
constexpr int kGridLine = 1;

const QStyle* StyleOf(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

ColourCellDelegate::ColourCellDelegate(QTableView* table) : QStyledItemDelegate(table) {
  table->setShowGrid(false);
}

void ColourCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  // The cell less its grid lines, where the table would have painted it.
  const QRect cell = option.rect.adjusted(0, 0, -kGridLine, -kGridLine);
  const QString text = index.data(Qt::DisplayRole).toString();
  if (text.isEmpty()) {
    painter->fillRect(cell, index.data(Qt::BackgroundRole).value<QBrush>());
  } else if (!PaintShortText(painter, option, index, text, cell)) {
    QStyleOptionViewItem inside(option);
    inside.rect = cell;
    QStyledItemDelegate::paint(painter, inside, index);
  }
  if (option.state & QStyle::State_HasFocus) PaintFocus(painter, option, cell);
  PaintGridLines(painter, option);
}

bool ColourCellDelegate::PaintShortText(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index, const QString& text,
                                        const QRect& cell) const {
  if (option.state & QStyle::State_Selected) return false;
  // The text keeps the margins the style gives item texts.
  const int margin =
      StyleOf(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  const QRect room = cell.adjusted(margin, 0, -margin, 0);
  const QStaticText& laid = Laid(text, option.font);
  if (laid.size().width() > room.width()) return false;
  painter->fillRect(cell, index.data(Qt::BackgroundRole).value<QBrush>());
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

void ColourCellDelegate::PaintFocus(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QRect& cell) {
  QStyleOptionFocusRect focus;
  focus.QStyleOption::operator=(option);
  focus.rect = cell;
  focus.backgroundColor = option.palette.color(QPalette::Window);
  StyleOf(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

// The lines on the cell's trailing side and below it, in the style's grid
// colour, where the table draws its own.
void ColourCellDelegate::PaintGridLines(QPainter* painter, const QStyleOptionViewItem& option) {
  const QColor colour = QColor::fromRgba(static_cast<QRgb>(
      StyleOf(option)->styleHint(QStyle::SH_Table_GridLineColor, &option, option.widget)));
  const QRect& rect = option.rect;
  const int side = option.direction == Qt::RightToLeft ? rect.left() : rect.right();
  painter->fillRect(QRect(side, rect.top(), kGridLine, rect.height()), colour);
  painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), kGridLine), colour);
}

}  // namespace jqx::app
