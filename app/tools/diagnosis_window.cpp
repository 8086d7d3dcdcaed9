/*
 * Lets the user pick the bus or a node in a tree and shows what the gateway reports about it as
 * rows of a table. Link work is posted as two functions: the first talks to the gateway, the
 * second puts its result on the window. A click, the Refresh button, a timer tick and the
 * selection of the bus all lead to RefreshSelection, whose answers pass through ShowResult to
 * ShowRows. Began builds the tree that selections are made in, and Halted disables Refresh and
 * Reset. A failed answer goes to Fail instead of the table.
 */
#include "app/tools/diagnosis_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <utility>

#include "app/config/config_tree.h"
#include "app/config/table_grid.h"
#include "app/shared/accessible.h"
#include "app/shared/icons.h"
#include "app/shared/message_prompt.h"
#include "app/tools/command_io_window.h"
#include "model/command.h"
#include "model/node.h"
#include "model/product.h"

namespace jqx::app {
namespace {

constexpr int kRefreshMs = 1000;
// The caption names what the next click does, so kPeriodicOff shows while the updating is off. The
// button starts with a third caption, "Periodically refresh", which the first click replaces for
// good.
const QString kPeriodicOff = QStringLiteral("Keep on updating");
const QString kPeriodicOn = QStringLiteral("Stop updating");
const char* const kDiagnosisReadFailed = "The gateway's diagnosis could not be read";

// Three good reads and one failed read give "3 fine, 1 failed".
QString CountsText(const ReadCounts::Counts& counts) {
  return QStringLiteral("%1 fine, %2 failed").arg(counts.good).arg(counts.failed);
}

// The image of a node some of whose commands failed, made once like the
// tree's other images.
QIcon FailedNodeImage() {
  static const QIcon kFailed = IconNamed(QStringLiteral("tree-node-failed"), kTreeIconSize);
  return kFailed;
}

}  // namespace

DiagnosisWindow::DiagnosisWindow(CProductZP480& product, QWidget* parent)
    : PortToolWindow(parent),
      product_(product),
      tree_(new ConfigTree(Body())),
      list_(new QTableWidget(0, 3, Body())),
      refresh_(MakeButton(QStringLiteral("Refresh"), QStringLiteral("Refresh"), Body())),
      reset_(MakeButton(QStringLiteral("Reset"), QStringLiteral("Reset"), Body())),
      periodic_(MakeButton(QStringLiteral("Periodically refresh"),
                           QStringLiteral("Periodically refresh"), Body())),
      timer_(new QTimer(this)),
      commandData_(new CommandIoWindow(this)) {
  setWindowTitle(QStringLiteral("Diagnose "));
  setObjectName(QStringLiteral("Diagnose"));
  Name(tree_, QStringLiteral("HART bus"));
  Name(list_, QStringLiteral("Diagnosis"));
  list_->setHorizontalHeaderLabels(
      {QStringLiteral("Item"), QStringLiteral("Value"), QStringLiteral("Reads")});
  list_->verticalHeader()->hide();
  list_->setColumnWidth(0, 150);
  list_->setColumnWidth(1, 170);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Select enables these once an element is chosen while the tool runs.
  refresh_->setEnabled(false);
  reset_->setEnabled(false);

  auto* operation = new QGroupBox(QStringLiteral("Operation"), Body());
  auto* buttons = new QHBoxLayout(operation);
  buttons->addWidget(refresh_);
  buttons->addWidget(reset_);
  buttons->addWidget(periodic_);
  buttons->addStretch();
  auto* layout = new QGridLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_, 0, 0);
  layout->addWidget(list_, 0, 1);
  layout->addWidget(operation, 1, 0, 1, 2);
  layout->setColumnStretch(1, 2);
  resize(760, 460);

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { Select(); });
  // A click that selects the bus has read it already; a click on the
  // element already selected reads again.
  connect(tree_, &QTreeWidget::itemClicked, this, [this] {
    // std::exchange tests and clears the mark in one step, so only the click that made the
    // selection is swallowed and the next one reads.
    if (!std::exchange(readBySelection_, false)) RefreshSelection(true);
  });
  connect(refresh_, &QPushButton::clicked, this, [this] { RefreshSelection(true); });
  // A command's exchange that lost the link stops the diagnosis with its
  // cause at once.
  connect(commandData_, &CommandIoWindow::linkLost, this,
          [this](const QString& cause) { Fail(cause); });
  connect(reset_, &QPushButton::clicked, this, &DiagnosisWindow::Reset);
  connect(periodic_, &QPushButton::clicked, this, [this] {
    // Only the flag and the caption change here; the timer runs on and its next tick finds the
    // flag. Halted leaves the flag alone, so updating that was on stays on after the next start.
    periodicOn_ = !periodicOn_;
    periodic_->setText(periodicOn_ ? kPeriodicOn : kPeriodicOff);
  });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row) { OpenCommandData(row); });
  timer_->setObjectName(QStringLiteral("Refresh timer"));
  connect(timer_, &QTimer::timeout, this, [this] {
    if (periodicOn_) RefreshSelection(false);
  });
}

// The tree of the configuration just uploaded: the bus and its nodes.
void DiagnosisWindow::Began() {
  {
    // Clearing and filling the tree could otherwise emit currentItemChanged and run Select on a
    // tree half built.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    CHartbus& hart = product_.Hartbus();
    const TreeElement root =
        InsertWithRecord(*tree_, kTreeRoot, hart.GetName(), 0, kKindHartbus, &hart);
    hart.InsertNodes(*tree_, root, false);
    tree_->expandAll();
    // No selection until the user makes one.
    tree_->setCurrentItem(nullptr);
  }
  // The counts begin again with each start, so the Reads column never mixes two runs.
  counts_.Clear();
  refresh_->setEnabled(false);
  reset_->setEnabled(false);
  // The timer runs whether or not periodic updating is on; its handler drops the tick when the
  // flag is off.
  timer_->start(kRefreshMs);
}

// Stopped, nothing can be read until the tool starts again.
void DiagnosisWindow::Halted() {
  timer_->stop();
  commandData_->hide();
  refresh_->setEnabled(false);
  reset_->setEnabled(false);
}

const TreeRecord* DiagnosisWindow::Selected() const {
  return tree_->SelectedRecord();
}

// The bus is read as soon as it is selected. A node's commands are first listed without a read and
// with the Reads column empty; their states come with the click that follows, with Refresh or with
// a periodic tick.
void DiagnosisWindow::Select() {
  const TreeRecord* record = Selected();
  if (!record) return;
  if (record->kind == kKindHartbus) {
    // The tree can still be used after a stop, so an element selected then must not enable the
    // buttons.
    refresh_->setEnabled(Running());
    reset_->setEnabled(Running());
    RefreshSelection(true);
    // A mouse press changes the selection while its button is still down, and itemClicked follows
    // at the release. With the keyboard no click follows, and a mark left set would swallow a
    // later one.
    readBySelection_ = QApplication::mouseButtons() != Qt::NoButton;
  } else if (record->kind == kKindNode) {
    refresh_->setEnabled(Running());
    reset_->setEnabled(false);
    ShowRows(ListNodeCommands(*static_cast<CVelaNode*>(record->object)), false);
  }
}

// The bus's channel state or the selected node's command states.
void DiagnosisWindow::RefreshSelection(bool asked) {
  const TreeRecord* record = Selected();
  if (!Running() || !record) return;
  // A generic lambda, because the bus read and the node read return different types: a
  // DiagnosisResult, and a pair of it with the raw reply.
  auto post = [this, asked](auto work, auto show) {
    if (asked) {
      Post(std::move(work), std::move(show));
    } else {
      PostPeriodic(std::move(work), std::move(show));
    }
  };
  if (record->kind == kKindHartbus) {
    post([](Link& link) { return ReadChannelState(link); },
         [this](const DiagnosisResult& result) { ShowResult(result, false); });
  } else if (record->kind == kKindNode) {
    auto* node = static_cast<const CVelaNode*>(record->object);
    post(
        [](Link& link) {
          std::pair<DiagnosisResult, Bytes> read;
          read.first = ReadCommandStatesReply(link, read.second);
          return read;
        },
        [this, node](const std::pair<DiagnosisResult, Bytes>& read) {
          // The node is read here, on the window's thread, and only while it
          // is still the one selected.
          const TreeRecord* now = Selected();
          // Until this test passes the captured pointer is only compared, never followed. An
          // answer for a node no longer selected is dropped whole: not counted, not shown, and
          // without the exchanged signal.
          if (!now || now->object != node) return;
          const DiagnosisResult result =
              read.first.ok ? DecodeCommandStates(read.second, *node) : read.first;
          // Noted before ShowResult, so that the rows drawn next include this read. A failed read
          // is noted too.
          counts_.Note(result);
          if (result.ok) {
            // The icon follows the latest good read: a failed command gives the failed image, and
            // a later read without failures brings the plain one back. A read that itself failed
            // leaves the icon as it was.
            tree_->currentItem()->setIcon(
                0, result.anyFailed ? FailedNodeImage() : TreeImage(kImageNode));
          }
          ShowResult(result, true);
        });
  }
}

// A failed read stops the tool with its cause, whoever asked for it: a
// diagnosis that goes on showing old rows would pass a dead link for a
// live one.
void DiagnosisWindow::ShowResult(const DiagnosisResult& result, bool counted) {
  if (result.ok) {
    ShowRows(result.rows, counted);
  } else {
    // The fixed text is used when the failure came without a message.
    Fail(QString::fromStdString(result.message.empty() ? kDiagnosisReadFailed : result.message));
  }
  // Emitted after a failure as well, once Fail has returned.
  emit exchanged();
}

void DiagnosisWindow::ShowRows(const std::vector<ListRow>& rows, bool counted) {
  const TreeRecord* record = Selected();
  const auto* node =
      record && record->kind == kKindNode ? static_cast<const CVelaNode*>(record->object) : nullptr;
  // Set before the cells are written: rows left over from a longer list go, and missing ones are
  // added.
  list_->setRowCount(static_cast<int>(rows.size()));
  TableGrid cells(*list_);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    const ListRow& shown = rows[static_cast<std::size_t>(row)];
    cells.SetCellText(row, 0, shown.item);
    cells.SetCellText(row, 1, shown.value);
    QString reads;
    // The counts are found by the number kept in the row, and the first command of the node with
    // that number supplies them. A bus row, or a row that matches no command, gets an empty cell.
    if (counted && node) {
      for (const CVelaCommand* command : node->Commands()) {
        if (command->HartNumber() == shown.data) {
          reads = CountsText(counts_.For(command));
          break;
        }
      }
    }
    cells.SetCellText(row, 2, reads.toStdString());
    // OpenCommandData takes the command number from here and not from the text shown.
    CellAt(*list_, row, 0)->setData(Qt::UserRole, shown.data);
  }
}

// The button is disabled in the cases refused here, but the method is public and can be called
// without it. The answer fills the table as a read of the bus does, without counts.
void DiagnosisWindow::Reset() {
  const TreeRecord* record = Selected();
  if (!Running() || !record || record->kind != kKindHartbus) return;
  Post([](Link& link) { return ResetBus(link); },
       [this](const DiagnosisResult& result) { ShowResult(result, false); });
}

// A command row whose state was read opens that command's data.
void DiagnosisWindow::OpenCommandData(int row) {
  const TreeRecord* record = Selected();
  if (!Running() || !record || record->kind != kKindNode || row < 0) return;
  // The row must exist in the list; only negative ones are refused above.
  const int number = list_->item(row, 0)->data(Qt::UserRole).toInt();
  if (!CommandDataAvailable(number)) return;
  const auto* node = static_cast<const CVelaNode*>(record->object);
  for (const CVelaCommand* command : node->Commands()) {
    if (command->HartNumber() != number) continue;
    // The data window gets a function that posts through this window, so its jobs go over the same
    // link. The first command with the row's number supplies the index and the selection.
    commandData_->OpenForCommand([this](Job job) { Post(std::move(job)); }, number,
                                 command->CommandIndex(), ReadIndexFor(*node, *command),
                                 SelectionFor(*command));
    return;
  }
}

}  // namespace jqx::app
