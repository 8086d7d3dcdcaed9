#include "app/config/config_view.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/config/advanced_dialog.h"
#include "app/shared/accessible.h"
#include "model/command.h"
#include "model/node.h"

namespace jqx::app {

ConfigView::ConfigView(CProductZP480& product, HartCatalogue& catalogue, QWidget* parent)
    : QWidget(parent),
      catalogue_(catalogue),
      grid_(new QTableWidget(kGridRows, 2, this)),
      lineEdit_(new QLineEdit(grid_->viewport())),
      choiceList_(new CellChoiceList(grid_->viewport())),
      configButton_(new QPushButton(QStringLiteral("Configuration"), grid_->viewport())) {
  Name(this, QStringLiteral("Configuration view"));
  Name(grid_, QStringLiteral("Parameter grid"));
  Name(lineEdit_, QStringLiteral("Parameter value"));
  Name(choiceList_, QStringLiteral("Parameter choice"));
  Name(configButton_, QStringLiteral("Configuration"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab leaves the grid for the next control instead of walking its cells.
  grid_->setTabKeyNavigation(false);
  // Both columns take half the width.
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_);

  tableGrid_ = std::make_unique<TableGrid>(*grid_);
  editor_ = std::make_unique<ConfigEditor>(product, catalogue, *tableGrid_);

  lineEdit_->hide();
  configButton_->hide();
  lineEdit_->installEventFilter(this);
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellClicked, this, &ConfigView::ClickCell);
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PlaceEditors(); });
  connect(choiceList_, &CellChoiceList::chosen, this, &ConfigView::CommitChoiceList);
  connect(choiceList_, &CellChoiceList::dismissed, grid_, [this] { grid_->setFocus(); });
  // The button only marks the cell: a click on it is a click on the cell.
  connect(configButton_, &QPushButton::clicked, this, [this] { ClickCell(kAdvancedConfigRow, 1); });
  ClearView();
}

ConfigView::~ConfigView() = default;

void ConfigView::ShowElement(const TreeRecord* record) {
  HideEditors();
  editor_->Show(record);
  UpdateConfigurationButton();
  emit annotationShown(QString());
}

void ConfigView::ClearView() {
  HideEditors();
  editor_->Clear();
  UpdateConfigurationButton();
  emit annotationShown(QString());
}

void ConfigView::Refresh() {
  HideEditors();
  UpdateConfigurationButton();
}

void ConfigView::CommitOpenEdit() {
  if (lineEdit_->isVisible()) CommitLineEdit();
}

void ConfigView::ClickCell(int row, int column) {
  CommitOpenEdit();
  choiceList_->Close();
  const CellEditor opened = editor_->Click(row, column);
  emit annotationShown(QString::fromStdString(editor_->Annotation()));
  switch (opened.kind) {
    case CellEditor::Kind::kLineEdit:
      OpenLineEdit(row, opened);
      break;
    case CellEditor::Kind::kChoice:
      OpenChoiceList(row, opened);
      break;
    case CellEditor::Kind::kAdvancedDialog:
      OpenAdvancedDialog();
      break;
    case CellEditor::Kind::kNone:
      break;
  }
}

void ConfigView::OpenLineEdit(int row, const CellEditor& opened) {
  editRow_ = row;
  lineEdit_->setText(QString::fromStdString(opened.text));
  grid_->scrollToItem(CellAt(*grid_, row, 1));
  PlaceOverCell(lineEdit_, row);
  lineEdit_->show();
  lineEdit_->setFocus();
  lineEdit_->selectAll();
}

void ConfigView::OpenChoiceList(int row, const CellEditor& opened) {
  editRow_ = row;
  QStringList choices;
  for (const std::string& choice : opened.choices) choices << QString::fromStdString(choice);
  grid_->scrollToItem(CellAt(*grid_, row, 1));
  choiceList_->Open(choices, QString::fromStdString(opened.text),
                    grid_->visualRect(grid_->model()->index(row, 1)));
}

void ConfigView::OpenAdvancedDialog() {
  HideEditors();
  const AdvancedSession session = editor_->OpenAdvanced();
  AdvancedDialog dialog(catalogue_, session, this);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  editor_->CloseAdvanced(accepted);
  AfterEdit();
  grid_->setCurrentCell(kAdvancedConfigRow, 0);
}

void ConfigView::CommitLineEdit() {
  if (!lineEdit_->isVisible()) return;
  lineEdit_->hide();
  CVelaNode* renamed = nullptr;
  if (editor_->CommitText(lineEdit_->text().toStdString(), &renamed) != 0) grid_->setFocus();
  if (renamed) emit nodeRenamed(renamed);
  AfterEdit();
}

void ConfigView::CommitChoiceList(int index) {
  const bool rebuild = editor_->CommitChoice(index);
  if (rebuild) emit treeRebuildWanted();
  AfterEdit();
  // The grid keeps the keyboard, so the arrows move between rows again.
  if (editRow_ >= 0) grid_->setCurrentCell(editRow_, 1);
  grid_->setFocus();
}

void ConfigView::AfterEdit() {
  UpdateConfigurationButton();
  emit modifiedChanged();
}

void ConfigView::HideEditors() {
  lineEdit_->hide();
  choiceList_->Close();
}

void ConfigView::PlaceOverCell(QWidget* editor, int row) {
  editor->setGeometry(grid_->visualRect(grid_->model()->index(row, 1)));
}

// A screen reader reads the button with its cell, which names it: a widget
// over a cell is not part of the grid's accessible cells.
void ConfigView::UpdateConfigurationButton() {
  if (editor_->ConfigurationButtonShown()) {
    PlaceOverCell(configButton_, kAdvancedConfigRow);
    configButton_->show();
    if (QTableWidgetItem* cell = grid_->item(kAdvancedConfigRow, 1)) {
      const QTableWidgetItem* name = grid_->item(kAdvancedConfigRow, 0);
      cell->setData(Qt::AccessibleTextRole,
                    (name ? name->text() + QStringLiteral(": ") : QString()) + kConfigurationCell);
    }
  } else {
    configButton_->hide();
  }
}

// The editors follow their cells when the grid scrolls or changes size.
void ConfigView::PlaceEditors() {
  if (lineEdit_->isVisible()) PlaceOverCell(lineEdit_, editRow_);
  if (choiceList_->isVisible()) PlaceOverCell(choiceList_, editRow_);
  if (configButton_->isVisible()) PlaceOverCell(configButton_, kAdvancedConfigRow);
}

void ConfigView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The columns are laid out once the layout has sized the grid.
  QMetaObject::invokeMethod(
      this, [this] { PlaceEditors(); }, Qt::QueuedConnection);
}

// Leaving the line edit commits it; Escape closes it unchanged. On the
// grid, F2, Space or Enter opens the current cell's editor as a click does.
bool ConfigView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit_ && event->type() == QEvent::FocusOut) {
    CommitLineEdit();
  } else if (watched == lineEdit_ && event->type() == QEvent::KeyPress) {
    // Enter commits by handing the keyboard back to the grid; it is taken
    // here, so that it does not reach the grid and open the cell again.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) lineEdit_->hide();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
      grid_->setFocus();
      return true;
    }
  } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool opens =
        key == Qt::Key_F2 || key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (opens && grid_->currentRow() >= 0) {
      ClickCell(grid_->currentRow(), 1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace jqx::app
