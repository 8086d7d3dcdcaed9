// Short plain texts prepared once per distinct text and font, for a
// delegate that paints many cells: a QStaticText keeps the shaped glyphs,
// where the style would shape each text again at every paint (in a large
// colour map, nine tenths of a repaint).
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>

class QPainter;
class QStyle;
class QStyleOptionViewItem;

namespace jqx::app {

class StaticTextCache {
 public:
  // Whether text fits on one line in option's font within the item's text
  // area (area less the style's text margins), in a left-to-right item.
  bool Fits(const QStyleOptionViewItem& option, const QRect& area, const QString& text);
  // Draws a text that fits, centred vertically and aligned horizontally as
  // option says, in colour.
  void Draw(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
            const QString& text, const QColor& colour);

 private:
  static QRect TextArea(const QStyleOptionViewItem& option, const QRect& area);
  const QStaticText& Prepared(const QString& text, const QFont& font);

  QFont font_;
  QHash<QString, QStaticText> prepared_;
};

// The style that paints the item: its view's.
const QStyle* ItemStyle(const QStyleOptionViewItem& option);

}  // namespace jqx::app
