#include "app/shared/laid_texts.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace jqx::app {
namespace {

// A view shows a few hundred distinct texts (byte values, row labels, node
// names); the cache starts again past this rather than grow with every
// label ever seen.
constexpr qsizetype kMostTexts = 4096;

bool OneLine(const QString& text) {
  return !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator);
}

}  // namespace

// The text keeps the margins the style gives item texts.
QRect LaidTexts::Room(const QStyleOptionViewItem& option, const QRect& area) {
  const int margin =
      ItemStyle(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  return area.adjusted(margin, 0, -margin, 0);
}

// A right-to-left item is left to the style, which places its text a few
// pixels from where the room's edge would.
bool LaidTexts::Fits(const QStyleOptionViewItem& option, const QRect& area, const QString& text) {
  return option.direction == Qt::LeftToRight && OneLine(text) &&
         Laid(text, option.font).size().width() <= Room(option, area).width();
}

void LaidTexts::Draw(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                     const QString& text, const QColor& colour) {
  const QRect room = Room(option, area);
  const QStaticText& laid = Laid(text, option.font);
  const QSizeF size = laid.size();
  // Placed as the style places a one-line text layout: a whole-pixel top,
  // the line moved along by what the alignment leaves over.
  const int top = room.top() + (room.height() - static_cast<int>(size.height())) / 2;
  const Qt::Alignment horizontal =
      QStyle::visualAlignment(option.direction, option.displayAlignment);
  qreal left = room.left();
  if (horizontal & Qt::AlignRight) left += room.width() - size.width();
  if (horizontal & Qt::AlignHCenter) left += (room.width() - size.width()) / 2;
  painter->setPen(colour);
  painter->setFont(option.font);
  painter->drawStaticText(QPointF(left, top), laid);
}

const QStaticText& LaidTexts::Laid(const QString& text, const QFont& font) {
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

const QStyle* ItemStyle(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

QColor ItemTextColour(const QStyleOptionViewItem& option) {
  QPalette::ColorGroup group =
      option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(option.state & QStyle::State_Active)) {
    group = QPalette::Inactive;
  }
  return option.palette.color(
      group, option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
}

}  // namespace jqx::app
