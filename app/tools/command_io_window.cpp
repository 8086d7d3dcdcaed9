/*
 * Shows one HART command's data in a two-column list, lets values be edited in place and writes
 * them back to the device. OpenForCommand sets the command and the link runner, then Refresh reads
 * the record in a link job and decodes it in the window's callback into data_, from which Redraw
 * fills the list. An edit goes from the line edit through CommitEdit into data_, and Write builds
 * its frame from there. data_ is thus the source of what is shown and sent; the list is only its
 * picture.
 */
#include "app/tools/command_io_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/config/table_grid.h"
#include "app/shared/accessible.h"
#include "app/shared/message_prompt.h"
#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "link/protocol.h"
#include "model/result_codes.h"

namespace jqx::app {

CommandIoWindow::CommandIoWindow(QWidget* parent)
    : QDialog(parent),
      mailbox_(std::make_shared<WindowMailbox>(this)),
      list_(new QTableWidget(0, 2, this)),
      editor_(new QLineEdit(list_->viewport())),
      edit_(new QPushButton(QStringLiteral("Edit"), this)),
      refresh_(new QPushButton(QStringLiteral("Refresh"), this)) {
  setWindowTitle(QStringLiteral("Command IO data"));
  setObjectName(QStringLiteral("Command IO data"));
  Name(list_, QStringLiteral("Command data"));
  Name(editor_, QStringLiteral("Value"));
  Name(edit_, QStringLiteral("Edit"));
  Name(refresh_, QStringLiteral("Refresh"));
  // Push buttons in a dialog are auto-default, so Enter could otherwise click Edit and send a
  // write.
  edit_->setAutoDefault(false);
  refresh_->setAutoDefault(false);
  list_->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
  list_->verticalHeader()->hide();
  list_->setColumnWidth(0, 270);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  // One line edit serves every row. As a child of the list's viewport it can take a cell's
  // rectangle as its geometry without conversion.
  editor_->hide();
  editor_->installEventFilter(this);
  list_->installEventFilter(this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(edit_, 0, 0);
  layout->addWidget(refresh_, 0, 1);
  layout->addWidget(list_, 1, 0, 1, 3);
  layout->setColumnStretch(2, 1);
  resize(520, 440);
  connect(edit_, &QPushButton::clicked, this, &CommandIoWindow::Write);
  connect(refresh_, &QPushButton::clicked, this, &CommandIoWindow::Refresh);
  connect(list_, &QTableWidget::cellClicked, this, [this](int row) { BeginEdit(row); });
}

CommandIoWindow::~CommandIoWindow() {
  // The result callbacks capture this, and a job may still be on the link when the window goes, so
  // the mailbox is closed before the members are destroyed.
  mailbox_->Close();
}

void CommandIoWindow::OpenForCommand(LinkRunner runOnLink, int hartNumber, int commandIndex,
                                     int readIndex, const ByteEntrySelection& selection) {
  runOnLink_ = std::move(runOnLink);
  data_.emplace(hartNumber, commandIndex);
  selection_ = selection;
  readIndex_ = readIndex;
  // This state also guards BeginEdit: while the button is disabled, no cell can be opened for
  // editing.
  edit_->setEnabled(EditAllowed(hartNumber));
  refresh_->setEnabled(RefreshAllowed(hartNumber));
  setWindowTitle(QStringLiteral("Command IO data - Command ID%1").arg(hartNumber));
  editor_->hide();
  show();
  raise();
  // Comes last because it uses the runner, data_, selection_ and readIndex_ set above.
  Refresh();
}

// The record is read on the link's worker and decoded here, where the
// catalogue is edited (advanced configuration) and read.
void CommandIoWindow::Refresh() {
  if (!data_ || !runOnLink_) return;
  // An edit still open here is dropped, since CommitEdit ignores a hidden editor, and its row is
  // about to be removed.
  editor_->hide();
  list_->setRowCount(0);
  // The job gets copies of the number and the read index, because the window may be opened for
  // another command while the job waits or runs.
  const int number = data_->HartNumber();
  struct Read {
    CommandRecord record;
    bool linkOpen = true;
  };
  runOnLink_(ToWindow(
      mailbox_,
      [number, index = readIndex_](Link& link) {
        Read read;
        read.record = ReadCommandRecord(link, number, index);
        read.linkOpen = link.IsOpen();
        return read;
      },
      [this, number, selection = selection_](const Read& read) {
        // A late answer is dropped once the window shows another HART number: a record read for 3
        // is not shown if the window has moved on to 5.
        if (!data_ || data_->HartNumber() != number) return;
        CommandData shown = DecodeCommandRecord(number, read.record, selection, TheCatalogue(),
                                                TheLookupLibraries());
        for (const std::string& message : shown.messages) {
          ShowMessageBox(this, QString::fromStdString(message));
        }
        data_->Show(std::move(shown));
        Redraw();
        emit exchanged();
        if (!read.linkOpen)
          emit linkLost(QString::fromStdString(ResultText(kResultReadPortFailed)));
      }));
}

// The frame goes out with the values in the list; a refused write says
// why and sends nothing. A write whose frame went out but whose
// acknowledgement did not come back may have been made: it is said so.
void CommandIoWindow::Write() {
  if (!data_ || !runOnLink_) return;
  // A value still being typed belongs to this write, so it must reach data_ before the frame is
  // built.
  CommitEdit();
  std::vector<std::string> messages;
  const Bytes frame = data_->DeviceWrite(messages);
  for (const std::string& message : messages) ShowMessageBox(this, QString::fromStdString(message));
  // No job is started here, so a refused write is followed by neither exchanged nor linkLost.
  if (frame.empty()) return;
  struct Written {
    int result = kResultOk;
    bool sent = false;
    bool linkOpen = true;
  };
  runOnLink_(ToWindow(
      mailbox_,
      [frame](Link& link) {
        Written written;
        written.result = SendAcked(link, frame, &written.sent);
        written.linkOpen = link.IsOpen();
        return written;
      },
      [this](const Written& written) {
        const QString cause = QString::fromStdString(ResultText(written.result));
        if (written.result != kResultOk) {
          // The + binds tighter than ?:, so the cause is added only to the text for a frame that
          // was not sent.
          ShowMessageBox(this, written.sent ? kWriteNotConfirmed : kWriteFailed + cause);
        }
        emit exchanged();
        if (!written.linkOpen) emit linkLost(cause);
      }));
}

void CommandIoWindow::Redraw() {
  const std::vector<ListRow>& rows = data_->Data().rows;
  list_->setRowCount(static_cast<int>(rows.size()));
  TableGrid cells(*list_);
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    // The item goes in before its value, because SetCellText reads column 0 to build the
    // accessible text of column 1, as "item: value".
    cells.SetCellText(row, 0, rows[static_cast<std::size_t>(row)].item);
    cells.SetCellText(row, 1, rows[static_cast<std::size_t>(row)].value);
  }
}

void CommandIoWindow::BeginEdit(int row) {
  // Closes an edit open on another row while editRow_ still names that row; setting editRow_ first
  // would store the text in the wrong row.
  CommitEdit();
  if (!data_ || !edit_->isEnabled() || !data_->RowEditable(row)) return;
  editRow_ = row;
  QRect cell = list_->visualItemRect(list_->item(row, 1));
  cell.setHeight(cell.height() + 3);
  editor_->setGeometry(cell);
  editor_->setText(list_->item(row, 1)->text());
  editor_->show();
  editor_->setFocus();
  editor_->selectAll();
}

void CommandIoWindow::CommitEdit() {
  // Hiding the editor can move the focus and call this again through eventFilter. It is hidden
  // before anything else happens, so the inner call ends here and the value is committed once.
  if (!editor_->isVisible()) return;
  editor_->hide();
  const EditedValue value = data_->CommitEdit(editRow_, editor_->text().toStdString());
  if (!value.message.empty()) ShowMessageBox(this, QString::fromStdString(value.message));
  Redraw();
}

// The editor commits when it loses the focus or on Enter; F2 on the list
// edits the current row.
bool CommandIoWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::FocusOut) {
    CommitEdit();
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == editor_ && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
      // Enter commits indirectly: moving the focus to the list sends the editor a FocusOut, which
      // the branch above handles. Returning true stops the key there.
      list_->setFocus();
      return true;
    }
    if (watched == list_ && key == Qt::Key_F2) {
      BeginEdit(list_->currentRow());
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace jqx::app
