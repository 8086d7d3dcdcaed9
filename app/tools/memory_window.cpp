/*
 * Shows the input and output memory in two grids, whose contents and pause state are kept by
 * monitor_. Each timer tick asks the monitor for the next read, starting from the rows at the top
 * of the grids; Read posts it, and Placed decides whether the answer is dropped, shown or a
 * failure. Output cells are edited in one line edit laid over the grid, and Send posts a block of
 * them. Handlers that may change the pause state call ShowRefreshing afterwards, and those that
 * change the contents call Redraw.
 */
#include "app/tools/memory_window.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shared/accessible.h"
#include "app/shared/colour_cell_delegate.h"
#include "app/shared/message_prompt.h"
#include "app/shared/outlined_group_box.h"
#include "app/tools/memory_grid_model.h"
#include "model/file_io.h"

namespace jqx::app {
namespace {

constexpr int kTickMs = 500;
const QString kDataFilter = QStringLiteral("*.data");

// The width that shows every column of the grid without scrolling sideways.
int FittingWidth(const QTableView& grid) {
  // The scroll bar's width is counted even while the bar is hidden.
  int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < grid.model()->columnCount(); ++column) {
    width += grid.columnWidth(column);
  }
  return width;
}

QString AskDataFile(QWidget* parent, bool save) {
  QFileDialog dialog(parent, QString(), QString(), kDataFilter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix(QStringLiteral("data"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (!save) dialog.setFileMode(QFileDialog::ExistingFile);
  // A cancelled dialog gives an empty path, which Save and Load take as nothing to do.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

// The input side comes first and the output side second, the order that SideOf relies on. The cell
// editor is made after the groups because it needs the output grid's viewport as its parent.
MemoryWindow::MemoryWindow(QWidget* parent)
    : PortToolWindow(parent),
      sides_{Side{Area::kInput, nullptr, nullptr, nullptr, nullptr},
             Side{Area::kOutput, nullptr, nullptr, nullptr, nullptr}},
      cellEditor_(nullptr),
      timer_(new QTimer(this)),
      chooseFile_(AskDataFile) {
  setWindowTitle(QStringLiteral("Memory data"));
  setObjectName(QStringLiteral("Memory data"));
  auto* layout = new QHBoxLayout(Body());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(MakeGroup(sides_[0], QStringLiteral("Input data")));
  layout->addWidget(MakeGroup(sides_[1], kOutputTitle));
  // As a child of the viewport the editor shares the coordinates of visualRect, which ClickCell
  // uses to place it over the cell.
  cellEditor_ = new QLineEdit(sides_[1].grid->viewport());
  Name(cellEditor_, QStringLiteral("Output byte"));
  cellEditor_->hide();
  cellEditor_->installEventFilter(this);
  connect(sides_[1].grid, &QTableView::clicked, this,
          [this](const QModelIndex& index) { ClickCell(index.row(), index.column()); });
  timer_->setObjectName(QStringLiteral("Refresh timer"));
  connect(timer_, &QTimer::timeout, this, &MemoryWindow::Tick);
  // Both grids whole where the screen has room (the group boxes and the
  // window's margins take the rest), never narrower than 1100.
  constexpr int kMargins = 80;
  constexpr int kLeastWidth = 1100;
  // Two grids of 550 want 1180: a screen 1920 wide gives 1180, while one 1024 wide still gives
  // 1100, since the least width wins over the screen.
  const int wanted = FittingWidth(*sides_[0].grid) + FittingWidth(*sides_[1].grid) + kMargins;
  const int available = screen() ? screen()->availableSize().width() : wanted;
  resize(std::max(kLeastWidth, std::min(wanted, available)), 640);
}

QWidget* MemoryWindow::MakeGroup(Side& side, const QString& title) {
  const bool input = side.area == Area::kInput;
  const MemoryGrid& model = monitor_.Grid(side.area);
  auto* group = new OutlinedGroupBox(title, Body());
  side.group = group;
  side.grid = new QTableView(group);
  // Hidden before the model comes, the row header does not measure the
  // labels of rows it never shows. Fixed sizes (sizing to the contents
  // would measure every cell at every refresh) are given before the model
  // too: each column resized afterwards would have the column header
  // measure all its labels again.
  side.grid->verticalHeader()->hide();
  side.grid->verticalHeader()->setDefaultSectionSize(20);
  // The column labels are one line each, the address column's the widest.
  side.grid->horizontalHeader()->setDefaultSectionSize(
      side.grid->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10);
  side.model = new MemoryGridModel(model, side.grid);
  side.grid->setModel(side.model);
  side.grid->setColumnWidth(
      0, side.grid->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 14);
  side.grid->setItemDelegate(new ColourCellDelegate(side.grid));
  // The filter watches for resizes of the viewport, from which it works out the blank rows after
  // the grid.
  side.grid->viewport()->installEventFilter(this);
  Name(side.grid, title);
  side.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  side.stop = MakeButton(QStringLiteral("Stop"), title + QStringLiteral(" Stop"), group);
  // The handlers may keep this reference, because side is an element of the member sides_ and not
  // a local of the constructor.
  connect(side.stop, &QPushButton::clicked, this, [this, &side] {
    monitor_.ToggleRefresh(side.area);
    ShowRefreshing(side);
  });
  QPushButton* save = MakeButton(QStringLiteral("Save"), title + QStringLiteral(" Save"), group);
  connect(save, &QPushButton::clicked, this, [this, &side] { Save(side.area); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(save);
  if (!input) {
    QPushButton* load = MakeButton(QStringLiteral("Load"), title + QStringLiteral(" Load"), group);
    // Only the output side makes this button, so send_ is set by the second call of MakeGroup.
    send_ = MakeButton(QStringLiteral("Send"), title + QStringLiteral(" Send"), group);
    connect(load, &QPushButton::clicked, this, &MemoryWindow::Load);
    connect(send_, &QPushButton::clicked, this, &MemoryWindow::Send);
    buttons->addWidget(load);
    buttons->addWidget(send_);
  }
  buttons->addWidget(side.stop);
  buttons->addStretch();
  auto* inner = new QVBoxLayout(group);
  inner->addWidget(side.grid);
  inner->addLayout(buttons);
  return group;
}

MemoryWindow::Side& MemoryWindow::SideOf(Area area) {
  return sides_[area == Area::kInput ? 0 : 1];
}
const MemoryWindow::Side& MemoryWindow::SideOf(Area area) const {
  return sides_[area == Area::kInput ? 0 : 1];
}
QTableView* MemoryWindow::Grid(Area area) const {
  return SideOf(area).grid;
}
QPushButton* MemoryWindow::StopButton(Area area) const {
  return SideOf(area).stop;
}

// A start clears both grids; both refresh until paused.
void MemoryWindow::Began() {
  // Comes first, because the loop below shows the state the monitor holds after it.
  monitor_.Restart();
  for (Side& side : sides_) {
    ShowRefreshing(side);
    Redraw(side);
  }
  timer_->start(kTickMs);
}

void MemoryWindow::Halted() {
  timer_->stop();
  // An edit still open is dropped and not committed: once the editor is hidden, CommitCell does
  // nothing.
  cellEditor_->hide();
}

// Brings the captions in line with the monitor. The button names what its next click does, so "Go
// on" means paused; only the output group also says so in its title.
void MemoryWindow::ShowRefreshing(Side& side) {
  const bool refreshing = monitor_.Refreshing(side.area);
  side.stop->setText(refreshing ? QStringLiteral("Stop") : QStringLiteral("Go on"));
  if (side.area == Area::kOutput) {
    side.group->setTitle(refreshing ? kOutputTitle : kOutputTitle + kOutputPaused);
  }
}

// The blank rows after a grid's last let its last row scroll to the top.
int MemoryWindow::TopRow(Area area) const {
  // rowAt gives -1 where there is no row, which becomes 0, and a blank row becomes the grid's
  // last: with 100 rows, 103 becomes 99. The grid must have at least one row for the clamp to be
  // valid.
  const int lastRow = monitor_.Grid(area).Rows() - 1;
  return std::clamp(SideOf(area).grid->rowAt(0), 0, lastRow);
}

// The monitor may have nothing to read at a tick, and then nothing is sent.
void MemoryWindow::Tick() {
  if (const auto read = monitor_.Tick(TopRow(Area::kInput), TopRow(Area::kOutput))) Read(*read);
}

void MemoryWindow::Read(const MemoryMonitor::Read& read) {
  struct Answer {
    bool ok = false;
    Bytes reply;
    std::string message;
  };
  PostPeriodic(
      [request = read.request](Link& link) {
        Answer answer;
        answer.ok = ReadMemoryReply(link, request, answer.reply, &answer.message) == 0;
        return answer;
      },
      [this, area = read.area](const Answer& answer) {
        // The tool may have stopped between the request and its answer; a late answer must not
        // reach the grids.
        if (!Running()) return;
        switch (monitor_.Placed(area, answer.ok, answer.reply)) {
          // A dropped answer changes nothing on the window and emits no signal.
          case MemoryMonitor::Outcome::kDropped:
            return;
          case MemoryMonitor::Outcome::kFailed:
            Fail(QString::fromStdString(answer.message.empty() ? kMemoryReadFailed
                                                               : answer.message));
            return;
          case MemoryMonitor::Outcome::kShown:
            Redraw(SideOf(area));
            emit exchanged();
        }
      });
}

void MemoryWindow::Redraw(Side& side) {
  side.model->Changed();
}

void MemoryWindow::Send() {
  if (!Running()) {
    ShowMessageBox(this, QString::fromLatin1(kMemorySendFailed));
    return;
  }
  // Takes in the cell still being edited; after SendBlock its new value would miss the block.
  CommitCell();
  // The block is copied into the job, so edits made while it is being sent do not alter what goes
  // out.
  const MemoryGrid::Block block = monitor_.SendBlock(TopRow(Area::kOutput));
  Post(
      [block](Link& link) {
        std::string message;
        const bool ok = SendMemoryBlock(link, block, &message) == 0;
        return std::make_pair(ok, QString::fromStdString(message));
      },
      [this](const std::pair<bool, QString>& sent) {
        if (sent.first) {
          // The monitor is told first, as ShowRefreshing then reads the state it holds after the
          // send.
          monitor_.Sent();
          ShowRefreshing(SideOf(Area::kOutput));
          ShowMessageBox(this, sent.second);
        } else {
          Fail(sent.second);
        }
        emit exchanged();
      });
}

// An edit open in another cell is committed first, while editRow_ and editColumn_ still point to
// it. The monitor can refuse the new cell, and then no editor opens.
void MemoryWindow::ClickCell(int row, int column) {
  CommitCell();
  Side& output = SideOf(Area::kOutput);
  if (!monitor_.BeginEdit(row, column)) return;
  ShowRefreshing(output);
  editRow_ = row;
  editColumn_ = column;
  const QModelIndex cell = output.model->index(row, column);
  cellEditor_->setText(cell.data().toString());
  cellEditor_->setGeometry(output.grid->visualRect(cell));
  cellEditor_->show();
  cellEditor_->setFocus();
  cellEditor_->selectAll();
}

// Hiding the editor takes its focus away, which calls this method again through the event filter.
// The visibility test ends that second call, so an edit is committed once.
void MemoryWindow::CommitCell() {
  if (!cellEditor_->isVisible()) return;
  cellEditor_->hide();
  Side& output = SideOf(Area::kOutput);
  // The grid is redrawn only when the monitor reports that it took the text.
  if (monitor_.CommitEdit(editRow_, editColumn_, cellEditor_->text().toStdString())) {
    Redraw(output);
  }
}

// The cell editor commits when it loses the focus or on Enter.
bool MemoryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // Reads and sends start from the row at the top: whatever the window's
    // size, every row of the grid can be scrolled there.
    for (Side& side : sides_) {
      if (watched != side.grid->viewport()) continue;
      // Scrolled to its end, a view shows its last row at its bottom: one
      // screen of rows less one puts the grid's last row at the top.
      const int rowHeight = side.grid->verticalHeader()->defaultSectionSize();
      // The division rounds up, so a row partly in view counts as one. A viewport 205 high with
      // rows of 20 gives 11 - 1 = 10 blank rows. A height of 0 gives -1, which SetRowsAfter takes
      // as 0.
      side.model->SetRowsAfter((side.grid->viewport()->height() + rowHeight - 1) / rowHeight - 1);
    }
  }
  // The event is not consumed here: it goes on to the base class, and from there the editor
  // handles its loss of focus as usual.
  if (watched == cellEditor_ && event->type() == QEvent::FocusOut) {
    CommitCell();
  } else if (watched == cellEditor_ && event->type() == QEvent::KeyPress &&
             (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
    CommitCell();
    SideOf(Area::kOutput).grid->setFocus();
    // Consumes the key, so that neither the editor nor the window acts on the same Enter.
    return true;
  }
  return PortToolWindow::eventFilter(watched, event);
}

// Writes the grid as the monitor holds it. No link is needed, so this works while the tool is
// stopped.
void MemoryWindow::Save(Area area) {
  const QString path = chooseFile_(this, true);
  if (path.isEmpty()) return;
  std::string error;
  if (!WriteFileSafely(path.toStdString(), monitor_.Grid(area).SaveText(), &error)) {
    ShowMessageBox(this, QString::fromStdString(error));
  }
}

void MemoryWindow::Load() {
  const QString path = chooseFile_(this, false);
  if (path.isEmpty()) return;
  std::string text;
  std::string error;
  // The file is read whole before the monitor is touched, so a failed read leaves the output grid
  // as it was.
  if (!ReadWholeFile(path.toStdString(), text, &error)) {
    ShowMessageBox(this, QString::fromStdString(error));
    return;
  }
  Side& output = SideOf(Area::kOutput);
  // Loading changes only the grid on the window; nothing goes to the gateway until Send.
  monitor_.Load(text);
  ShowRefreshing(output);
  Redraw(output);
}

}  // namespace jqx::app
