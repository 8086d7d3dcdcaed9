// "Serial Debug": bytes typed as head, data and check are passed through
// the gateway once ("Send") or periodically ("Auto-send"); a 280 ms timer
// polls for what came back. The box lists what was sent ("->") and what
// came back ("<-"), stamped with the time; it can be paused, cleared and
// saved.
#pragma once

#include <functional>

#include "app/tools/port_tool_window.h"
#include "tools/debug_sender.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace jqx::app {

// The newest received lines the box shows (the log keeps more).
inline constexpr int kShownLines = 5000;

class SerialDebugWindow : public PortToolWindow {
  Q_OBJECT

 public:
  explicit SerialDebugWindow(QWidget* parent = nullptr);

  QLineEdit* Head() const { return head_; }
  QLineEdit* Data() const { return data_; }
  QLineEdit* Check() const { return check_; }
  QLineEdit* Period() const { return period_; }
  QCheckBox* AutoSend() const { return autoSend_; }
  QPushButton* SendButton() const { return send_; }
  QPushButton* PauseButton() const { return pause_; }
  QPlainTextEdit* ReceiveBox() const { return receive_; }
  // How the log's file name is asked for (tests answer without a dialog).
  void SetFileChooser(std::function<QString(QWidget*)> chooser) {
    chooseFile_ = std::move(chooser);
  }
  void SaveLog();
  // A reply of the gateway, as an exchange hands it over: its line goes to
  // the log and the box.
  void AddReply(const Bytes& reply, const QString& stamp);

 protected:
  void Began() override;
  void Halted() override;
  Job Goodbye() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Tick();
  // Sends a frame: asked by the user (always sent) or by a timer (skipped
  // while the last exchange runs); whether it went.
  bool Exchange(const Bytes& frame, bool asked);
  void AddLine(const std::string& line);
  void Checksum();
  void ToggleAutoSend();
  void TogglePause();

  QLineEdit* head_;
  QLineEdit* data_;
  QLineEdit* check_;
  QLineEdit* period_;
  QCheckBox* autoSend_;
  QPushButton* send_;
  QPushButton* pause_;
  QPlainTextEdit* receive_;
  QTimer* pollTimer_;
  QTimer* autoTimer_;
  DebugSender sender_;
  std::function<QString(QWidget*)> chooseFile_;
};

}  // namespace jqx::app
