#include "app/tools/port_tool_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/config/port_dialog.h"
#include "app/shared/accessible.h"
#include "app/shared/message_prompt.h"

namespace jqx::app {

PortToolWindow::PortToolWindow(QWidget* parent)
    : QDialog(parent),
      mailbox_(std::make_shared<WindowMailbox>(this)),
      body_(new QWidget(this)),
      status_(new QLabel(this)) {
  Name(status_, QStringLiteral("Status"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body_, 1);
  layout->addWidget(status_);
}

// Nothing on the worker reaches the window, so the subclasses' state may
// already be gone: the goodbye (taken when the tool started) still goes
// out, or gives up within its time-outs, before the port closes.
PortToolWindow::~PortToolWindow() {
  mailbox_->Close();
  if (session_) LetGo();
  if (closing_) closing_->Finish();
}

namespace {

struct Opening {
  bool opened = false;
  std::string why;
};

}  // namespace

void PortToolWindow::Start() {
  const std::optional<QString> chosen = PortForLink(parentWidget());
  if (!chosen) {
    emit closed();
    return;
  }
  const QString port = *chosen;
  run_.Start();
  closing_.reset();  // the port must be free before it opens again
  goodbye_ = Goodbye();
  session_ = std::make_unique<LinkSession>();
  status_->setText(QStringLiteral("Opening %1").arg(port));
  Post(
      [path = port.toStdString()](Link& link) {
        Opening opening;
        opening.opened = OpenPort(link, path, &opening.why) == 0;
        return opening;
      },
      [this, port](const Opening& opening) {
        if (!run_.Started()) return;  // closed while the port was opening
        if (!opening.opened) {
          session_.reset();
          run_.Refused();
          ShowMessageBox(parentWidget(), QString::fromStdString(OpenFailureMessage(opening.why)));
          emit closed();
          return;
        }
        run_.Opened();
        status_->setText(QStringLiteral("Connected to %1").arg(port));
        show();
        // Widgets shown ask to be painted in events of their own; answered
        // before the window's first exposure, that paint covers them, where
        // afterwards the whole window would be painted a second time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        raise();
        Began();
      });
}

void PortToolWindow::Post(Job job) {
  if (session_) session_->Post(std::move(job));
}

void PortToolWindow::Fail(const QString& message) {
  if (!run_.Fail()) return;
  Halted();
  session_.reset();
  status_->setText(QStringLiteral("Stopped: %1").arg(message));
  ShowMessageBox(this, message);
}

void PortToolWindow::LetGo() {
  session_->Interrupt();
  closing_ = std::move(session_);
  if (goodbye_) {
    closing_->Post([goodbye = goodbye_](Link& link) {
      if (link.IsOpen()) goodbye(link);
    });
  }
}

// The window never waits for the line: what runs is interrupted at its
// next pause or read, the goodbye goes out as a job of its own, and the
// session is let go once that job is done. Only then is the port free for
// the other tools.
void PortToolWindow::Stop() {
  if (!run_.End()) return;
  Halted();
  if (!session_) {
    emit closed();
    return;
  }
  LetGo();
  closing_->Post(ToWindow(
      mailbox_, [](Link&) {},
      [this] {
        closing_.reset();
        emit closed();
      }));
}

// The close box ends the tool. (A dialog's own close handling would go
// through reject(), which Escape must not reach.)
void PortToolWindow::closeEvent(QCloseEvent* event) {
  Stop();
  event->accept();
}

// Escape does not close a tool by accident; the close box does.
void PortToolWindow::reject() {}

}  // namespace jqx::app
