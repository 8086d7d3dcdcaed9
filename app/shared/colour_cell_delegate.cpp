#include "app/shared/colour_cell_delegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTableView>

namespace jqx::app {
namespace {

constexpr int kGridLine = 1;

// The style of a table of colour cells: the application's, less the row
// panel the table draws under each cell, which the cell covers whole. The
// panel costs a style's every primitive (Fusion works out its frame colours
// first), a quarter of such a table's paint.
class ColourTableStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_PanelItemViewRow) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }
};

// One such style for the application's current kind of style, living as
// long as the application (a table does not own its style, and still uses
// it while it is destroyed); none when that kind cannot be made again.
QStyle* TheColourTableStyle() {
  static QPointer<ColourTableStyle> style;
  const QString kind = QApplication::style()->name();
  if (!style || style->baseStyle()->name() != kind) {
    QStyle* base = QStyleFactory::create(kind);
    if (!base) return nullptr;
    style = new ColourTableStyle(base);
    style->setParent(qApp);
  }
  return style;
}

// The cell's own background, else the table's, which the cell covers.
QBrush Background(const QStyleOptionViewItem& option, const QModelIndex& index) {
  const QVariant background = index.data(Qt::BackgroundRole);
  return background.isValid() ? background.value<QBrush>() : option.palette.base();
}

}  // namespace

ColourCellDelegate::ColourCellDelegate(QTableView* table)
    : QStyledItemDelegate(table), table_(table) {
  table->setShowGrid(false);
  if (QStyle* style = TheColourTableStyle()) table->setStyle(style);
  table->viewport()->installEventFilter(this);
}

bool ColourCellDelegate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Paint && watched == table_->viewport()) {
    PaintGrid(static_cast<QPaintEvent*>(event)->region());
  }
  return false;
}

// The grid's colour goes under all the cells before the table paints them;
// each cell then leaves the line on its trailing side and the one below it,
// where the table would have drawn its grid.
void ColourCellDelegate::PaintGrid(const QRegion& region) const {
  QStyleOption option;
  option.initFrom(table_);
  const QColor colour = QColor::fromRgba(static_cast<QRgb>(
      table_->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, table_)));
  const QHeaderView& across = *table_->horizontalHeader();
  const QHeaderView& down = *table_->verticalHeader();
  const QRect cells(-across.offset(), -down.offset(), across.length(), down.length());
  const QRect shown =
      QStyle::visualRect(table_->layoutDirection(), table_->viewport()->rect(), cells);
  QPainter painter(table_->viewport());
  for (const QRect& part : region) painter.fillRect(part & shown, colour);
}

void ColourCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  const QRect cell = option.direction == Qt::RightToLeft
                         ? option.rect.adjusted(kGridLine, 0, 0, -kGridLine)
                         : option.rect.adjusted(0, 0, -kGridLine, -kGridLine);
  painter->fillRect(cell, Background(option, index));
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty() && !PaintShortText(painter, option, index, text, cell)) {
    QStyleOptionViewItem inside(option);
    inside.rect = cell;
    QStyledItemDelegate::paint(painter, inside, index);
  }
  if (option.state & QStyle::State_HasFocus) PaintFocus(painter, option, cell);
}

bool ColourCellDelegate::PaintShortText(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index, const QString& text,
                                        const QRect& cell) const {
  if ((option.state & QStyle::State_Selected) || !texts_.Fits(option, cell, text)) return false;
  const QVariant foreground = index.data(Qt::ForegroundRole);
  texts_.Draw(painter, option, cell, text,
              foreground.isValid() ? foreground.value<QBrush>().color()
                                   : option.palette.color(QPalette::Text));
  return true;
}

void ColourCellDelegate::PaintFocus(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QRect& cell) {
  QStyleOptionFocusRect focus;
  focus.QStyleOption::operator=(option);
  focus.rect = cell;
  focus.backgroundColor = option.palette.color(QPalette::Window);
  ItemStyle(option)->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
}

}  // namespace jqx::app
