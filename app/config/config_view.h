// The configuration view: the 40 x 2 parameter grid of the selected tree
// element, with a line edit and a drop-down list laid over a value cell for
// editing and the "Configuration" button over row 6 of an advanced command.
// Every click and every commit goes to the core's ConfigEditor; the view
// only places the editors and says what changed.
#pragma once

#include <QWidget>
#include <memory>

#include "app/config/cell_choice_list.h"
#include "app/config/table_grid.h"
#include "editor/config_editor.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jqx::app {

// What a screen reader says of the cell under the Configuration button.
inline const QString kConfigurationCell =
    QStringLiteral("Configuration button, F2 or Space opens it");

class ConfigView : public QWidget {
  Q_OBJECT

 public:
  ConfigView(CProductZP480& product, HartCatalogue& catalogue, QWidget* parent = nullptr);
  ~ConfigView() override;

  ConfigEditor& Editor() { return *editor_; }
  QTableWidget* Grid() const { return grid_; }
  QLineEdit* LineEdit() const { return lineEdit_; }
  CellChoiceList* ChoiceList() const { return choiceList_; }
  QPushButton* ConfigurationButton() const { return configButton_; }

  // Shows a tree element's parameters (none: an empty grid).
  void ShowElement(const TreeRecord* record);
  // Empties the grid and forgets the selection.
  void ClearView();
  // Draws the grid again after the model changed under it (Auto Mapping).
  void Refresh();
  // Commits an open line edit (the Enter key, a click elsewhere).
  void CommitOpenEdit();

 signals:
  // The annotation pane's text; sent at every grid click.
  void annotationShown(const QString& text);
  // The configuration-changed flag may have changed.
  void modifiedChanged();
  // A node's address changed, so its tree label must follow.
  void nodeRenamed(jqx::CVelaNode* node);
  // The HART network mode changed: the tree must be rebuilt.
  void treeRebuildWanted();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ClickCell(int row, int column);
  void OpenLineEdit(int row, const CellEditor& opened);
  void OpenChoiceList(int row, const CellEditor& opened);
  void OpenAdvancedDialog();
  void CommitLineEdit();
  void CommitChoiceList(int index);
  void HideEditors();
  void PlaceOverCell(QWidget* editor, int row);
  void UpdateConfigurationButton();
  void PlaceEditors();
  void AfterEdit();

  HartCatalogue& catalogue_;
  QTableWidget* grid_;
  QLineEdit* lineEdit_;
  CellChoiceList* choiceList_;
  QPushButton* configButton_;
  std::unique_ptr<TableGrid> tableGrid_;
  std::unique_ptr<ConfigEditor> editor_;
  int editRow_ = -1;
};

}  // namespace jqx::app
