/*
 * Shows response fields as a grid of mapped rows and a list of unmapped entries, and lets the user
 * move them between the two. The widgets hold no data of their own: a change goes to editor_
 * first, then Redraw rebuilds grid and list from it. Grid row 0 is the heading, so a mapped row's
 * index in editor_ is its grid row less one. ClickCell notes that index in editRow_ for the editor
 * it lays over a cell, and the later commit uses it. Keys caught in eventFilter end in the same
 * methods as the mouse.
 */
#include "app/config/advanced_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/config/table_grid.h"
#include "app/shared/accessible.h"
#include "app/shared/message_prompt.h"

namespace jqx::app {
namespace {

// Counts the heading too, so 39 rows are left for mapped fields.
constexpr int kAdvancedGridRows = 40;
constexpr int kRowsColumns = 4;

}  // namespace

// The address edit and the swap list are children of the grid's viewport because ClickCell places
// them by visualRect, which answers in viewport coordinates. Their initialisers use grid_, so
// grid_ must stay declared before them in the class.
AdvancedDialog::AdvancedDialog(HartCatalogue& catalogue, const AdvancedSession& session,
                               QWidget* parent)
    : QDialog(parent),
      editor_(catalogue, session),
      grid_(new QTableWidget(kAdvancedGridRows, kRowsColumns, this)),
      list_(new QTreeWidget(this)),
      addressEdit_(new QLineEdit(grid_->viewport())),
      swapList_(new CellChoiceList(grid_->viewport())),
      description_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("Advanced Configuration"));
  setObjectName(QStringLiteral("Advanced Configuration"));
  Name(grid_, QStringLiteral("Mapped address"));
  Name(list_, QStringLiteral("Response Data"));
  Name(addressEdit_, QStringLiteral("Memory Address"));
  Name(swapList_, QStringLiteral("Byte swap"));
  Name(description_, QStringLiteral("Description"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  // The table's own editing stays off; cells are changed through the two editors laid over them.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab move between the dialog's controls; arrows between
  // the grid's cells.
  grid_->setTabKeyNavigation(false);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
  list_->setHeaderLabel(QStringLiteral("Response Data"));
  list_->setRootIsDecorated(false);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  description_->setReadOnly(true);
  description_->setTabChangesFocus(true);
  addressEdit_->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Name(buttons->button(QDialogButtonBox::Ok), QStringLiteral("OK"));
  Name(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
  // Both buttons only close the dialog, with different exec() results: edits have gone to editor_
  // as they were made.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Mapped address"), this), 0, 0);
  layout->addWidget(grid_, 1, 0, 2, 1);
  layout->addWidget(list_, 1, 1);
  layout->addWidget(description_, 2, 1);
  layout->addWidget(buttons, 3, 0, 1, 2);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 2);
  resize(900, 480);

  addressEdit_->installEventFilter(this);
  grid_->installEventFilter(this);
  list_->installEventFilter(this);
  connect(grid_, &QTableWidget::cellClicked, this, &AdvancedDialog::ClickCell);
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { RemoveRow(row); });
  connect(swapList_, &CellChoiceList::chosen, this, &AdvancedDialog::CommitSwap);
  // dismissed comes only if the list still had the focus, so this does not pull the keyboard away
  // from a control the user has moved to.
  connect(swapList_, &CellChoiceList::dismissed, grid_, [this] { grid_->setFocus(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { AddEntry(list_->indexOfTopLevelItem(item)); });
  connect(list_, &QTreeWidget::customContextMenuRequested, this, &AdvancedDialog::ShowListMenu);

  // Opened before the first Redraw, which reads the editor's rows and unmapped entries.
  editor_.Open();
  description_->setPlainText(QString::fromLatin1(kAdvancedHint));
  Redraw();
}

// Rebuilds both widgets from scratch. Old cells and list items are deleted here, so item pointers
// must not be kept across a call; that is why the other methods pass row numbers and indexes.
void AdvancedDialog::Redraw() {
  grid_->clearContents();
  TableGrid cells(*grid_);
  const std::vector<std::string>& titles = AdvancedEditor::Titles();
  for (int column = 0; column < static_cast<int>(titles.size()); ++column) {
    cells.SetCellText(0, column, titles[static_cast<std::size_t>(column)]);
    QTableWidgetItem* title = CellAt(*grid_, 0, column);
    PaintCell(*title, palette().button().color());
    // The first row is the grid's heading, and is read as one.
    title->setData(Qt::AccessibleTextRole, title->text() + kColumnHeading);
  }
  const auto& rows = editor_.Rows();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const AdvancedEditor::Row& row = rows[static_cast<std::size_t>(i)];
    // One text for each of the kRowsColumns columns, in column order; the loop below reads past
    // the array if only the constant grows.
    const std::string texts[] = {row.label, row.address, row.reg, row.swap};
    for (int column = 0; column < kRowsColumns; ++column) {
      cells.SetCellText(i + 1, column, texts[column]);
    }
    // White marks a swap cell that ClickCell will open for a choice, shaded one that it will not.
    cells.SetCellColour(i + 1, 3, row.swapEditable ? kCellWhite : kCellShaded);
  }
  list_->clear();
  // Items are appended in the order of Unmapped(), so an item's top-level index is its entry's
  // index there. AddEntry relies on this, and sorting the list would break it.
  for (const AdvancedEditor::TreeEntry& entry : editor_.Unmapped()) {
    auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(entry.text)});
    item->setData(0, Qt::AccessibleTextRole, item->text(0));
  }
}

// Shows the row's description and, for columns 1 and 3, opens the matching editor. The heading
// (row 0, index -1), the empty rows below the mapped ones and a missing current cell (row -1,
// index -2) are turned away before editRow_ changes.
void AdvancedDialog::ClickCell(int row, int column) {
  // Both editors close before editRow_ moves on, or a late commit would land on the newly clicked
  // row.
  addressEdit_->hide();
  swapList_->Close();
  const int index = row - 1;
  if (index < 0 || index >= static_cast<int>(editor_.Rows().size())) return;
  description_->setPlainText(QString::fromStdString(editor_.Description(index)));
  editRow_ = index;
  const QRect cell = grid_->visualRect(grid_->model()->index(row, column));
  if (column == 1) {
    addressEdit_->setText(grid_->item(row, 1)->text());
    addressEdit_->setGeometry(cell);
    addressEdit_->show();
    addressEdit_->setFocus();
    addressEdit_->selectAll();
  } else if (column == 3 && editor_.Rows()[static_cast<std::size_t>(index)].swapEditable) {
    swapList_->Open({QString::fromLatin1(kSwapText), QString::fromLatin1(kNoSwapText)},
                    grid_->item(row, 3)->text(), cell);
  }
}

// Reached from the address edit's loss of focus. Escape hides the edit before moving the focus, so
// the visibility check is what makes that key discard the text.
void AdvancedDialog::CommitAddress() {
  if (!addressEdit_->isVisible()) return;
  // Hidden before anything else: a message box or the redraw can move the focus again, and a
  // second call must find nothing to commit.
  addressEdit_->hide();
  const std::string message = editor_.CommitAddress(editRow_, addressEdit_->text().toStdString());
  if (!message.empty()) ShowMessageBox(this, QString::fromStdString(message));
  Redraw();
}

void AdvancedDialog::CommitSwap(int index) {
  editor_.ChooseSwap(editRow_,
                     index < 0 ? std::string() : swapList_->itemText(index).toStdString());
  Redraw();
}

void AdvancedDialog::AddEntry(int index) {
  if (index < 0) return;
  const std::string message = editor_.Add(index);
  if (!message.empty()) ShowMessageBox(this, QString::fromStdString(message));
  Redraw();
}

// Takes a grid row, not an index: with three mapped rows, 1 to 3 pass and 3 removes index 2. The
// check also covers the heading and the -1 that Delete passes when no cell is current.
void AdvancedDialog::RemoveRow(int row) {
  if (row < 1 || row > static_cast<int>(editor_.Rows().size())) return;
  // The rows after the removed one move up, so an edit left open could commit to a different field
  // than the one it was opened on.
  addressEdit_->hide();
  editor_.Remove(row - 1);
  Redraw();
}

void AdvancedDialog::ShowListMenu(const QPoint& pos) {
  QTreeWidgetItem* item = list_->itemAt(pos);
  if (!item) return;
  list_->setCurrentItem(item);
  QMenu menu(this);
  QAction* add = menu.addAction(QStringLiteral("Add byte"));
  menu.addSeparator();
  menu.addAction(QStringLiteral("Delete bytes"))->setEnabled(false);
  // exec() returns null when the menu is dismissed, which never equals add.
  if (menu.exec(list_->viewport()->mapToGlobal(pos)) == add) {
    AddEntry(list_->indexOfTopLevelItem(item));
  }
}

// The address edit commits when it loses the focus or on Enter; Escape
// closes it unchanged, and neither key reaches the dialog's buttons.
// On the grid, Delete removes the current mapped row and F2 or Space opens
// its cell's editor; in the list, Enter maps the current entry.
bool AdvancedDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == addressEdit_ && event->type() == QEvent::FocusOut) {
    CommitAddress();
  } else if (watched == addressEdit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) addressEdit_->hide();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Moving the focus sends the edit its FocusOut at once, so for Enter the commit runs inside
      // this call, while the edit is still visible.
      grid_->setFocus();
      return true;
    }
  } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      RemoveRow(grid_->currentRow());
      return true;
    }
    if (key == Qt::Key_F2 || key == Qt::Key_Space) {
      ClickCell(grid_->currentRow(), grid_->currentColumn());
      return true;
    }
  } else if (watched == list_ && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return && list_->currentItem()) {
    AddEntry(list_->indexOfTopLevelItem(list_->currentItem()));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace jqx::app
