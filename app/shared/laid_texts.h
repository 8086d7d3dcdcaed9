// Short plain texts laid out once per distinct text and font, for delegates
// that paint many cells or rows: a QStaticText keeps the shaped glyphs,
// where the style would shape each text again at every paint.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>

class QPainter;
class QStyle;
class QStyleOptionViewItem;

namespace jqx::app {

class LaidTexts {
 public:
  // Whether text fits on one line in option's font within the item's text
  // area (area less the style's text margins), in a left-to-right item.
  bool Fits(const QStyleOptionViewItem& option, const QRect& area, const QString& text);
  // Draws a text that fits, centred vertically and aligned horizontally as
  // option says, in colour.
  void Draw(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
            const QString& text, const QColor& colour);

 private:
  static QRect Room(const QStyleOptionViewItem& option, const QRect& area);
  const QStaticText& Laid(const QString& text, const QFont& font);

  QFont font_;
  QHash<QString, QStaticText> laid_;
};

// The style that paints the item: its view's.
const QStyle* ItemStyle(const QStyleOptionViewItem& option);
// The colour the style gives an item's text: the highlighted text of a
// selected item, else the text colour, of the item's colour group.
QColor ItemTextColour(const QStyleOptionViewItem& option);

}  // namespace jqx::app
