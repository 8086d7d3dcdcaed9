#include "app/shared/static_text_cache.h"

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
QRect StaticTextCache::TextArea(const QStyleOptionViewItem& option, const QRect& area) {
  const int margin =
      ItemStyle(option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
  return area.adjusted(margin, 0, -margin, 0);
}

// A right-to-left item is left to the style, which places its text a few
// pixels from where the text area's edge would.
bool StaticTextCache::Fits(const QStyleOptionViewItem& option, const QRect& area,
                           const QString& text) {
  return option.direction == Qt::LeftToRight && OneLine(text) &&
         Prepared(text, option.font).size().width() <= TextArea(option, area).width();
}

void StaticTextCache::Draw(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                           const QString& text, const QColor& colour) {
  const QRect textArea = TextArea(option, area);
  const QStaticText& prepared = Prepared(text, option.font);
  const QSizeF size = prepared.size();
  // Placed as the style places a one-line text layout: a whole-pixel top,
  // the line moved along by what the alignment leaves over.
  const int top = textArea.top() + (textArea.height() - static_cast<int>(size.height())) / 2;
  const Qt::Alignment horizontal =
      QStyle::visualAlignment(option.direction, option.displayAlignment);
  qreal left = textArea.left();
  if (horizontal & Qt::AlignRight) left += textArea.width() - size.width();
  if (horizontal & Qt::AlignHCenter) left += (textArea.width() - size.width()) / 2;
  painter->setPen(colour);
  painter->setFont(option.font);
  painter->drawStaticText(QPointF(left, top), prepared);
}

const QStaticText& StaticTextCache::Prepared(const QString& text, const QFont& font) {
  if (font != font_ || prepared_.size() >= kMostTexts) {
    prepared_.clear();
    font_ = font;
  }
  auto found = prepared_.find(text);
  if (found == prepared_.end()) {
    QStaticText prepared(text);
    prepared.setTextFormat(Qt::PlainText);
    prepared.prepare(QTransform(), font);
    found = prepared_.insert(text, prepared);
  }
  return *found;
}

const QStyle* ItemStyle(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace jqx::app
