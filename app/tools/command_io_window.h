// "Command IO data": the data the gateway holds for one configured HART
// command, decoded field by field, over the core's CommandIoData. It borrows
// the diagnosis window's link; write commands are edited in place and sent
// with "Edit".
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "app/tools/window_mailbox.h"
#include "diagnostics/command_io.h"
#include "link/link_session.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jqx::app {

inline const QString kWriteFailed = QStringLiteral("The device data was not written: ");
inline const QString kWriteNotConfirmed = QStringLiteral(
    "The device data was sent but not confirmed: the gateway may have written it. Read it back "
    "with Refresh.");

class CommandIoWindow : public QDialog {
  Q_OBJECT

 public:
  // Runs a job on the owner's link; the job's results come back through
  // the window's own mailbox.
  using LinkRunner = std::function<void(LinkSession::Job)>;
  explicit CommandIoWindow(QWidget* parent = nullptr);
  ~CommandIoWindow() override;

  // Shows the data of a command through the owner's link; readIndex is
  // the configured command whose data shows its values (ReadIndexFor).
  void OpenForCommand(LinkRunner runOnLink, int hartNumber, int commandIndex, int readIndex,
                      const ByteEntrySelection& selection);
  void Refresh();
  void Write();
  QTableWidget* List() const { return list_; }
  QLineEdit* ValueEditor() const { return editor_; }
  QPushButton* EditButton() const { return edit_; }
  QPushButton* RefreshButton() const { return refresh_; }

 signals:
  // A refresh was shown or a write was answered.
  void exchanged();
  // An exchange failed and closed the owner's link; cause says why.
  void linkLost(const QString& cause);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void BeginEdit(int row);
  void CommitEdit();

  std::shared_ptr<WindowMailbox> mailbox_;
  QTableWidget* list_;
  QLineEdit* editor_;
  QPushButton* edit_;
  QPushButton* refresh_;
  LinkRunner runOnLink_;
  std::optional<CommandIoData> data_;
  ByteEntrySelection selection_;
  int readIndex_ = -1;
  int editRow_ = -1;
};

}  // namespace jqx::app
