/*
 * Shows a bus's nodes and commands in a tree beside two memory grids, and turns clicks in the tree
 * into calls on one shared ConflictModel. Each handler changes the model first, brings the check
 * boxes into line if ticks may have changed, and then has both grid models announce new colours.
 * Tree rows hold indexes into the model's node list instead of pointers, so tree and model must
 * keep the same order. The flag tickClicked_ ties the handlers together: a changed box sets it,
 * and the click event that follows uses it up.
 */
#include "app/config/conflict_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/config/config_tree.h"
#include "app/config/conflict_grid_model.h"
#include "app/shared/accessible.h"
#include "app/shared/colour_cell_delegate.h"
#include "app/shared/icons.h"
#include "model/command.h"
#include "model/node.h"
#include "model/product.h"

namespace jqx::app {
namespace {

// Holds a QPoint with the node index in x and the command index in y, -1 meaning none. So (-1, -1)
// is the bus, (2, -1) its third node and (2, 0) that node's first command. A row without this data
// does not belong to the conflict model.
constexpr int kElementRole = Qt::UserRole + 1;

// Columns are as wide as their text needs in the grid's own font, and the
// header's minimum section size follows, so all 32 byte columns fit the
// grid's width.
QTableView* MakeMemoryGrid(const QString& name, QAbstractTableModel* model, QWidget* parent) {
  auto* grid = new QTableView(parent);
  // Tab and Shift+Tab move between the dialog's controls; arrows between
  // the grid's cells.
  grid->setTabKeyNavigation(false);
  // The headers are hidden before the model comes: a shown header measures
  // the labels of its sections (up to 200) as the model arrives.
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  // A view does not own the model set on it; making the grid the parent ties the model's lifetime
  // to the grid that shows it.
  model->setParent(grid);
  grid->setModel(model);
  grid->setItemDelegate(new ColourCellDelegate(grid));
  Name(grid, name);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  const QFontMetrics metrics = grid->fontMetrics();
  const int cellWidth = metrics.horizontalAdvance(QStringLiteral("00")) + 10;
  const int labelWidth = metrics.horizontalAdvance(QStringLiteral("0000")) + 12;
  // The smaller of the two widths, so that neither the label column nor a byte column falls below
  // the minimum.
  grid->horizontalHeader()->setMinimumSectionSize(std::min(cellWidth, labelWidth));
  grid->setColumnWidth(0, labelWidth);
  // Column 0 holds the row labels, so the bytes take columns 1 to kMemoryGridColumns inclusive.
  for (int column = 1; column <= kMemoryGridColumns; ++column) {
    grid->setColumnWidth(column, cellWidth);
  }
  grid->verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // With the horizontal scroll bar off, the grid must never be narrower than its content, or the
  // last byte columns would be cut off. The sum covers the label column, the byte columns, the
  // vertical scroll bar and the frame on both sides.
  grid->setMinimumWidth(labelWidth + kMemoryGridColumns * cellWidth +
                        grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth());
  return grid;
}

QWidget* Legend(QWidget* parent) {
  auto* legend = new QWidget(parent);
  auto* layout = new QHBoxLayout(legend);
  const std::pair<std::uint32_t, const char*> entries[] = {{kColourUnused, "Unused"},
                                                           {kColourValid, "Valid"},
                                                           {kColourConflict, "Conflict"},
                                                           {kColourExceeded, "Exceeded"},
                                                           {kColourSelected, "Selected "}};
  // A style sheet takes its colour as text, so the number goes through QColor: 0xFF0000 would
  // become "#ff0000". The constants are the ones the grids are coloured with, which keeps legend
  // and grids in step.
  for (const auto& [colour, text] : entries) {
    auto* box = new QLabel(legend);
    box->setFixedSize(16, 16);
    box->setStyleSheet(
        QStringLiteral("background:%1;border:1px solid gray").arg(QColor::fromRgb(colour).name()));
    layout->addWidget(box);
    layout->addWidget(new QLabel(QString::fromLatin1(text), legend));
    layout->addSpacing(12);
  }
  layout->addStretch();
  return legend;
}

}  // namespace

// The members are initialised in the order the header declares them, and later ones use earlier
// ones: model_ goes into both grid models, and those go into the grids. Reordering the fields in
// the header would pass on members that are not yet initialised.
ConflictDialog::ConflictDialog(const CProductZP480& product, QWidget* parent)
    : QDialog(parent),
      model_(product.Hartbus()),
      tree_(new QTreeWidget(this)),
      sendModel_(new ConflictGridModel(model_, MemoryArea::kSend, this)),
      receiveModel_(new ConflictGridModel(model_, MemoryArea::kReceive, this)),
      sendGrid_(MakeMemoryGrid(QStringLiteral("Send-data-memory"), sendModel_, this)),
      receiveGrid_(MakeMemoryGrid(QStringLiteral("Receive-data-memory"), receiveModel_, this)) {
  setWindowTitle(QStringLiteral("Conflict Detection"));
  setObjectName(QStringLiteral("Conflict Detection"));
  Name(tree_, QStringLiteral("Commands"));
  tree_->setHeaderHidden(true);
  tree_->setIconSize(QSize(kTreeIconSize, kTreeIconSize));
  // One line of one font and an image of one size in every row.
  tree_->setUniformRowHeights(true);
  // Mouse presses in an item view arrive at its viewport, so a filter on the tree itself would not
  // see them.
  tree_->viewport()->installEventFilter(this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(tree_, 0, 0, 5, 1);
  layout->addWidget(new QLabel(QStringLiteral("Send-data-memory"), this), 0, 1);
  layout->addWidget(sendGrid_, 1, 1);
  layout->addWidget(new QLabel(QStringLiteral("Receive-data-memory"), this), 2, 1);
  layout->addWidget(receiveGrid_, 3, 1);
  layout->addWidget(Legend(this), 4, 1);
  layout->setColumnStretch(1, 3);
  layout->setColumnMinimumWidth(0, 220);
  resize(1100, 720);

  FillTree(product);
  connect(tree_, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item, int) { CheckChanged(item); });
  connect(tree_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item, int) { LabelClicked(item); });
  // Moving to another row with the arrow keys highlights it just as a click does. The flag is
  // cleared first, because a box ticked with the space bar leaves it set with no click to use it
  // up.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    tickClicked_ = false;
    LabelClicked(item);
  });
  Repaint();
}

QTableView* ConflictDialog::Grid(MemoryArea area) const {
  return area == MemoryArea::kSend ? sendGrid_ : receiveGrid_;
}

void ConflictDialog::FillTree(const CProductZP480& product) {
  const QSignalBlocker quiet(tree_);
  // The fieldbus row gets no element data: it has no check box, and a click on its label counts as
  // a click elsewhere.
  auto* fieldbus =
      new QTreeWidgetItem(tree_, {QString::fromStdString(product.Fieldbus().GetName())});
  fieldbus->setIcon(0, TreeImage(0));
  auto* hart = new QTreeWidgetItem(tree_, {QString::fromStdString(product.Hartbus().GetName())});
  hart->setIcon(0, TreeImage(0));
  hart->setData(0, kElementRole, QPoint(-1, -1));
  const auto& nodes = model_.Nodes();
  for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
    auto* node = new QTreeWidgetItem(hart, {QString::fromStdString(nodes[n].node->GetName())});
    node->setIcon(0, TreeImage(kImageNode));
    node->setData(0, kElementRole, QPoint(n, -1));
    for (int c = 0; c < static_cast<int>(nodes[n].commands.size()); ++c) {
      auto* command = new QTreeWidgetItem(
          node, {QString::fromStdString(nodes[n].commands[c].command->GetName())});
      command->setIcon(0, TreeImage(kImageCommand));
      command->setData(0, kElementRole, QPoint(n, c));
    }
  }
  tree_->expandAll();
  SyncTicks();
}

// Missing data would read as (0, 0), which is the first node's first command, so callers must
// check that the role is valid first.
ConflictModel::Element ConflictDialog::ElementAt(const QTreeWidgetItem* item) {
  const QPoint at = item->data(0, kElementRole).toPoint();
  return {at.x(), at.y()};
}

// Walks the whole tree and returns null when no row stands for the element.
QTreeWidgetItem* ConflictDialog::ElementOf(ConflictModel::Element element) const {
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    if ((*it)->data(0, kElementRole).isValid() && ElementAt(*it) == element) return *it;
  }
  return nullptr;
}

// The check boxes always show the model's ticks; only the boxes whose tick
// changed are set. A toggle of the bus can change thousands of ticks: the
// tree's view learns of them in one repaint, not one element at a time, and
// of a few in the repaint of their rows alone.
void ConflictDialog::SyncTicks() {
  constexpr std::size_t kFewTicks = 32;
  std::vector<QTreeWidgetItem*> changed;
  {
    const QSignalBlocker quiet(tree_);
    // The first blocker keeps setCheckState from coming back through CheckChanged and toggling the
    // model again. This one keeps the view from hearing of each change, which is why the viewport
    // has to be updated by hand below.
    const QSignalBlocker quietModel(tree_->model());
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
      if (!(*it)->data(0, kElementRole).isValid()) continue;
      const Qt::CheckState wanted = model_.Ticked(ElementAt(*it)) ? Qt::Checked : Qt::Unchecked;
      if ((*it)->checkState(0) == wanted) continue;
      (*it)->setCheckState(0, wanted);
      changed.push_back(*it);
    }
  }
  // With 33 changed boxes the whole viewport is repainted once; with 32 only their own rows are.
  if (changed.size() > kFewTicks) {
    tree_->viewport()->update();
    return;
  }
  for (QTreeWidgetItem* item : changed) tree_->viewport()->update(tree_->visualItemRect(item));
}

// The box has already flipped when this runs, and the model is toggled to follow it. That works
// only while both agreed beforehand, so code that sets boxes itself must block the tree's signals,
// as SyncTicks does. SyncTicks then sets the other boxes whose ticks the model changed along with
// this one.
void ConflictDialog::CheckChanged(QTreeWidgetItem* item) {
  if (!item->data(0, kElementRole).isValid()) return;
  model_.ToggleTick(ElementAt(item));
  tickClicked_ = true;
  SyncTicks();
  Repaint();
}

// Reached from both a click and a change of the current row. The item is null when the tree has no
// current row left, and the flag then stays as it is.
void ConflictDialog::LabelClicked(QTreeWidgetItem* item) {
  // The click that ticked a box is not a click on the label.
  if (!item || std::exchange(tickClicked_, false)) return;
  if (item->data(0, kElementRole).isValid()) {
    model_.ClickLabel(ElementAt(item));
  } else {
    model_.ClickElsewhere();
  }
  Repaint();
}

// A click beside the tree's elements removes the highlight.
bool ConflictDialog::eventFilter(QObject* watched, QEvent* event) {
  // Each press starts with a clear flag; otherwise a box ticked earlier from the keyboard would
  // make the next click on a label go unnoticed.
  if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress)
    tickClicked_ = false;
  if (watched == tree_->viewport() && event->type() == QEvent::MouseButtonPress &&
      !tree_->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
    model_.ClickElsewhere();
    tree_->clearSelection();
    Repaint();
  }
  // The press is passed on, so the tree still selects rows and ticks boxes as usual.
  return QDialog::eventFilter(watched, event);
}

void ConflictDialog::Repaint() {
  Repaint(MemoryArea::kSend);
  Repaint(MemoryArea::kReceive);
}

void ConflictDialog::Repaint(MemoryArea area) {
  (area == MemoryArea::kSend ? sendModel_ : receiveModel_)->Changed();
}

}  // namespace jqx::app
