#include "app/config/config_tree.h"

#include <QContextMenuEvent>

#include "app/shared/accessible.h"
#include "app/shared/icons.h"
#include "model/product.h"
#include "model/reachable.h"

namespace jqx::app {
namespace {

QTreeWidgetItem* ItemOf(TreeElement element) {
  return reinterpret_cast<QTreeWidgetItem*>(element);
}

}  // namespace

// Made once and shared, so a large tree is not a pile of icon loads.
QIcon TreeImage(int image) {
  static const QIcon kImages[] = {IconNamed(QStringLiteral("tree-bus"), kTreeIconSize),
                                  IconNamed(QStringLiteral("tree-node"), kTreeIconSize),
                                  IconNamed(QStringLiteral("tree-command"), kTreeIconSize)};
  return kImages[image >= 0 && image <= 2 ? image : 0];
}

ConfigTree::ConfigTree(QWidget* parent) : QTreeWidget(parent) {
  Name(this, QStringLiteral("Configuration tree"));
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setIconSize(QSize(kTreeIconSize, kTreeIconSize));
  // Every row holds one line of the same font and an image of the same
  // size: the height of one row is measured instead of each of hundreds.
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

TreeElement ConfigTree::InsertElement(TreeElement parent, const std::string& text, int image, int) {
  const QString label = QString::fromStdString(text);
  auto* item = parent == kTreeRoot ? new QTreeWidgetItem(this, {label})
                                   : new QTreeWidgetItem(ItemOf(parent), {label});
  item->setIcon(0, TreeImage(image));
  return reinterpret_cast<TreeElement>(item);
}

void ConfigTree::SetElementRecord(TreeElement element, TreeRecord* record) {
  ItemOf(element)->setData(0, Qt::UserRole,
                           QVariant::fromValue(reinterpret_cast<quintptr>(record)));
}

void ConfigTree::Rebuild(CProductZP480& product) {
  const QSignalBlocker quiet(this);
  clear();
  InsertConfigurationTree(product, *this);
  expandAll();
}

TreeRecord* ConfigTree::RecordOf(const QTreeWidgetItem* item) {
  return item ? reinterpret_cast<TreeRecord*>(item->data(0, Qt::UserRole).value<quintptr>())
              : nullptr;
}

TreeRecord* ConfigTree::SelectedRecord() const {
  return RecordOf(currentItem());
}

QTreeWidgetItem* ConfigTree::ElementOf(const CVelaObject* object) const {
  for (QTreeWidgetItemIterator it(const_cast<ConfigTree*>(this)); *it; ++it) {
    const TreeRecord* record = RecordOf(*it);
    if (record && record->object == object) return *it;
  }
  return nullptr;
}

void ConfigTree::AddRecordsTo(ReachableObjects& reachable) const {
  for (QTreeWidgetItemIterator it(const_cast<ConfigTree*>(this)); *it; ++it) {
    if (const TreeRecord* record = RecordOf(*it)) reachable.AddRecord(*record);
  }
}

void ConfigTree::SelectTopLevel(int index) {
  if (QTreeWidgetItem* item = topLevelItem(index)) setCurrentItem(item);
}

// A right click selects the element under the pointer (which shows it) and
// asks for the context menu; an empty area shows none.
void ConfigTree::contextMenuEvent(QContextMenuEvent* event) {
  // Delivered through the viewport, so the position is in its coordinates.
  QTreeWidgetItem* item = itemAt(event->pos());
  if (!item) return;
  setCurrentItem(item);
  if (RecordOf(item)) emit contextMenuWanted(event->globalPos());
}

}  // namespace jqx::app
