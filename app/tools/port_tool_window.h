// What the three tools on the serial line share: the port is opened on a
// link session of their own when they start, every exchange runs on its
// worker (a tick that finds the previous exchange still running is
// skipped), the first failure stops the tool with its message once, and
// closing the window closes the link and frees the other tools. Jobs hold
// values and the window's mailbox, never the window: the worker may go on
// with a goodbye while the window is taken down.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "app/tools/window_mailbox.h"
#include "link/link_session.h"
#include "link/tool_run.h"

class QLabel;

namespace jqx::app {

class PortToolWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PortToolWindow(QWidget* parent);
  ~PortToolWindow() override;

  // Asks for the port when none was chosen yet, opens it and shows the
  // window; closed() follows when the user cancels or the port fails.
  void Start();
  // The link is open and the tool works.
  bool Running() const { return run_.Running(); }
  QLabel* StatusLine() const { return status_; }

 signals:
  // The tool has ended: the other port tools may open again.
  void closed();
  // A reply was handled (tests and benchmarks wait for it).
  void exchanged();

 protected:
  using Job = LinkSession::Job;
  // Runs work(link) on the worker, then show(result) on the window's
  // thread while the window lives (see ToWindow).
  template <typename Work, typename Show>
  void Post(Work work, Show show) {
    if (session_) session_->Post(ToWindow(mailbox_, std::move(work), std::move(show)));
  }
  // The same for a timer tick; false when the tick is skipped.
  template <typename Work, typename Show>
  bool PostPeriodic(Work work, Show show) {
    return session_ && session_->PostPeriodic(ToWindow(mailbox_, std::move(work), std::move(show)));
  }
  // Runs a job built elsewhere on the tool's link (the command IO data
  // window borrows the diagnosis window's link).
  void Post(Job job);
  // A failed exchange: the link closes, the timers stop, the message shows
  // once; the window stays for reading and saving.
  void Fail(const QString& message);
  // The port is open: the tool starts its timers.
  virtual void Began() = 0;
  // The tool stops: timers off (the link is closed by the caller).
  virtual void Halted() = 0;
  // A job that runs just before the link closes at the end (the debugging
  // assistant says goodbye to the gateway); it must hold values only.
  virtual Job Goodbye() const { return {}; }
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // Where the window's content goes; the status line sits below it.
  QWidget* Body() const { return body_; }

 private:
  void Stop();
  // Interrupts what runs and queues the goodbye; the session closes.
  void LetGo();

  std::shared_ptr<WindowMailbox> mailbox_;
  Job goodbye_;
  std::unique_ptr<LinkSession> session_;
  // The session of a tool that closed, until its goodbye has gone out.
  std::unique_ptr<LinkSession> closing_;
  QWidget* body_;
  QLabel* status_;
  ToolRun run_;
};

}  // namespace jqx::app
