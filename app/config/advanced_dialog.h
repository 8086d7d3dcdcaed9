// "Advanced Configuration": the response fields of a command mapped to
// their own receive addresses (grid) and those not mapped (list), over the
// core's AdvancedEditor. Whatever button closes it, the caller stores the
// selection as the command's byte entries.
#pragma once

#include <QDialog>

#include "app/config/cell_choice_list.h"
#include "mapping/advanced_editor.h"

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTreeWidget;

namespace jqx::app {

// Said after a title of the mapped-address grid's heading row.
inline const QString kColumnHeading = QStringLiteral(", column heading");

class AdvancedDialog : public QDialog {
  Q_OBJECT

 public:
  AdvancedDialog(HartCatalogue& catalogue, const AdvancedSession& session,
                 QWidget* parent = nullptr);

  AdvancedEditor& Editor() { return editor_; }
  QTableWidget* Grid() const { return grid_; }
  QTreeWidget* Unmapped() const { return list_; }
  QLineEdit* AddressEdit() const { return addressEdit_; }
  CellChoiceList* SwapList() const { return swapList_; }
  QPlainTextEdit* Description() const { return description_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void ClickCell(int row, int column);
  void CommitAddress();
  void CommitSwap(int index);
  void AddEntry(int index);
  void RemoveRow(int row);
  void ShowListMenu(const QPoint& pos);

  AdvancedEditor editor_;
  QTableWidget* grid_;
  QTreeWidget* list_;
  QLineEdit* addressEdit_;
  CellChoiceList* swapList_;
  QPlainTextEdit* description_;
  int editRow_ = -1;
};

}  // namespace jqx::app
