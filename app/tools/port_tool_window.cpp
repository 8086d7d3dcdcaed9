#include "app/tools/port_tool_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/config/port_dialog.h"
#include "app/shared/accessible.h"
#include "app/shared/message_prompt.h"

namespace jqx::app {

PortToolWindow::PortToolWindow(QWidget* parent)
    : QDialog(parent), body_(new QWidget(this)), status_(new QLabel(this)) {
  Name(status_, QStringLiteral("Status"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body_, 1);
  layout->addWidget(status_);
}

PortToolWindow::~PortToolWindow() = default;

void PortToolWindow::Start() {
  const std::optional<QString> chosen = PortForLink(parentWidget());
  if (!chosen) {
    emit closed();
    return;
  }
  const QString port = *chosen;
  run_.Start();
  closing_.reset();  // the port must be free before it opens again
  session_ = std::make_unique<LinkSession>();
  status_->setText(QStringLiteral("Opening %1").arg(port));
  Post([this, path = port.toStdString()](Link& link) {
    std::string why;
    const bool opened = OpenPort(link, path, &why) == 0;
    InWindow([this, opened, why, port = QString::fromStdString(path)] {
      if (!run_.Started()) return;  // closed while the port was opening
      if (!opened) {
        session_.reset();
        run_.Refused();
        ShowMessageBox(parentWidget(), QString::fromStdString(OpenFailureMessage(why)));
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
  });
}

void PortToolWindow::Post(Job job) {
  if (session_) session_->Post(std::move(job));
}

bool PortToolWindow::PostPeriodic(Job job) {
  return session_ && session_->PostPeriodic(std::move(job));
}

void PortToolWindow::InWindow(std::function<void()> work) {
  QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void PortToolWindow::Fail(const QString& message) {
  if (!run_.Fail()) return;
  Halted();
  session_.reset();
  status_->setText(QStringLiteral("Stopped: %1").arg(message));
  ShowMessageBox(this, message);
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
  session_->Interrupt();
  closing_ = std::move(session_);
  closing_->Post([this](Link& link) {
    if (link.IsOpen()) Leaving(link);
    InWindow([this] {
      closing_.reset();
      emit closed();
    });
  });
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
