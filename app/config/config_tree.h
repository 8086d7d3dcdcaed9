// The configuration tree of the left pane: elements carry the model's tree
// records, and the model inserts into it as into any tree view.
#pragma once

#include <QTreeWidget>

#include "model/tree_view.h"

namespace jqx {
class CProductZP480;
class ReachableObjects;
}  // namespace jqx

namespace jqx::app {

class ConfigTree : public QTreeWidget, public ITreeView {
  Q_OBJECT

 public:
  explicit ConfigTree(QWidget* parent = nullptr);

  TreeElement InsertElement(TreeElement parent, const std::string& text, int image,
                            int selectedImage) override;
  void SetElementRecord(TreeElement element, TreeRecord* record) override;

  // Empties the tree and inserts the whole configuration, expanded.
  void Rebuild(CProductZP480& product);
  static TreeRecord* RecordOf(const QTreeWidgetItem* item);
  TreeRecord* SelectedRecord() const;
  // The element that stands for object (none when it is not in the tree).
  QTreeWidgetItem* ElementOf(const CVelaObject* object) const;
  // Every record of the tree, with what it stands for, into reachable.
  void AddRecordsTo(ReachableObjects& reachable) const;
  void SelectTopLevel(int index);

 signals:
  // A right click on an element with a record: the context menu's place.
  void contextMenuWanted(const QPoint& globalPos);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// The tree's images: 0 buses, 1 nodes, 2 commands.
QIcon TreeImage(int image);

}  // namespace jqx::app
