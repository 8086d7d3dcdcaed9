// "Conflict Detection": the HART bus's nodes and commands with check boxes,
// and the send and receive memory drawn as coloured grids of 32 bytes a
// row. Ticking decides which commands count; clicking a command's label
// paints its memory blue. The dialog only reads the configuration.
#pragma once

#include <QDialog>

#include "mapping/conflict_model.h"

class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace jqx {
class CProductZP480;
}

namespace jqx::app {

class ConflictGridModel;

class ConflictDialog : public QDialog {
  Q_OBJECT

 public:
  ConflictDialog(const CProductZP480& product, QWidget* parent = nullptr);

  const ConflictModel& Model() const { return model_; }
  QTreeWidget* Tree() const { return tree_; }
  QTableView* Grid(MemoryArea area) const;
  // The tree element of a node or command of the model.
  QTreeWidgetItem* ElementOf(ConflictModel::Element element) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillTree(const CProductZP480& product);
  void CheckChanged(QTreeWidgetItem* item);
  void LabelClicked(QTreeWidgetItem* item);
  void SyncTicks();
  void Repaint();
  void Repaint(MemoryArea area);
  static ConflictModel::Element ElementAt(const QTreeWidgetItem* item);

  ConflictModel model_;
  QTreeWidget* tree_;
  ConflictGridModel* sendModel_;
  ConflictGridModel* receiveModel_;
  QTableView* sendGrid_;
  QTableView* receiveGrid_;
  bool tickClicked_ = false;
};

}  // namespace jqx::app
