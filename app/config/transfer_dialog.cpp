/*
 * Runs one upload or download through a LinkSession and shows its progress. Prepare() must succeed
 * before Start(), since it supplies the port. The posted job never touches the widgets itself: it
 * sends progress and outcome back as queued calls to the dialog, and an uploaded configuration
 * reaches the product only in Finish(). From Start() to Finish(), running_ keeps the dialog open.
 */
#include "app/config/transfer_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/config/port_dialog.h"
#include "app/shared/accessible.h"
#include "app/shared/message_prompt.h"
#include "link/link_session.h"
#include "link/transfer_procedure.h"
#include "model/product.h"

namespace jqx::app {

TransferDialog::TransferDialog(CProductZP480& product, bool download, QWidget* parent)
    : QDialog(parent),
      product_(product),
      download_(download),
      portList_(new QComboBox(this)),
      progress_(new QProgressBar(this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this)) {
  const QString title = download ? QStringLiteral("Download data") : QStringLiteral("Upload data");
  setWindowTitle(title);
  setObjectName(QStringLiteral("Upload&download"));
  ok_->setText(title);
  Name(ok_, title);
  Name(cancel_, QStringLiteral("Cancel"));
  Name(portList_, QStringLiteral("Serial port"));
  Name(progress_, QStringLiteral("Transfer progress"));
  ok_->setDefault(true);
  progress_->setFormat(QStringLiteral("Press \"%1\" to start").arg(title));
  // A range of 0 to 0 would show a busy indicator; 0 to 1 shows an empty bar.
  progress_->setRange(0, 1);
  progress_->setValue(0);
  auto* label = new QLabel(QStringLiteral("Serial port:"), this);
  label->setBuddy(portList_);
  auto* layout = new QGridLayout(this);
  layout->addWidget(label, 0, 0);
  layout->addWidget(portList_, 0, 1, 1, 2);
  layout->addWidget(progress_, 1, 0, 1, 3);
  layout->addWidget(ok_, 2, 1);
  layout->addWidget(cancel_, 2, 2);
  setMinimumWidth(420);
  connect(ok_, &QPushButton::clicked, this, &TransferDialog::Start);
  connect(cancel_, &QPushButton::clicked, this, &TransferDialog::reject);
}

// Defined here because destroying session_ needs the complete LinkSession type, which this file
// includes.
TransferDialog::~TransferDialog() = default;

bool TransferDialog::Prepare() {
  const std::optional<QString> port = PortForLink(parentWidget());
  // The user cancelled, so port_ and the list stay untouched.
  if (!port) return false;
  port_ = *port;
  portList_->addItem(port_);
  portList_->setCurrentIndex(0);
  return true;
}

// While the transfer runs the dialog cannot be closed: the controls are
// off and Escape or the close button do nothing.
void TransferDialog::reject() {
  if (!running_) QDialog::reject();
}

void TransferDialog::Start() {
  running_ = true;
  for (QWidget* control : {static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_),
                           static_cast<QWidget*>(portList_)}) {
    control->setEnabled(false);
  }
  session_ = std::make_unique<LinkSession>();
  TransferEvents events;
  events.progress = [this](int done, int total) {
    // Widgets may be used only on their own thread, so the call is queued to the dialog's event
    // loop. The numbers are captured by value because it runs later.
    QMetaObject::invokeMethod(
        this, [this, done, total] { ShowProgress(done, total); }, Qt::QueuedConnection);
  };
  // The job gets its own copies of the port and the direction, but the product only by reference:
  // it must outlive the transfer and stay unchanged while a download reads it.
  const std::string port = port_.toStdString();
  const bool download = download_;
  const CProductZP480& product = product_;
  session_->Post([this, events, port, download, &product](Link& link) {
    // Shared ownership keeps the outcome alive after the job has returned, until the queued
    // Finish() has used it.
    auto outcome = std::make_shared<TransferOutcome>(
        download ? RunDownload(product, link, port, events) : RunUpload(link, port, events));
    QMetaObject::invokeMethod(
        this, [this, outcome] { Finish(outcome); }, Qt::QueuedConnection);
  });
}

void TransferDialog::ShowProgress(int done, int total) {
  progress_->setFormat(QStringLiteral("Record %v of %m"));
  progress_->setRange(0, total);
  progress_->setValue(done);
}

void TransferDialog::Finish(std::shared_ptr<TransferOutcome> outcome) {
  running_ = false;
  // Only an upload that brought back data replaces the configuration; without data the product
  // stays as it was.
  const bool adopt = !download_ && outcome->uploaded;
  if (adopt) {
    // The replacement is handed over as a callable, so the adopter can do work before and after
    // it. It captures by reference and must therefore run before Finish() returns.
    adopter_([&] { AdoptUpload(product_, *outcome->uploaded); });
    emit uploadAdopted();
  }
  for (const std::string& message : outcome->messages) {
    ShowMessageBox(this, QString::fromStdString(message));
  }
  for (QWidget* control : {static_cast<QWidget*>(ok_), static_cast<QWidget*>(cancel_),
                           static_cast<QWidget*>(portList_)}) {
    control->setEnabled(true);
  }
  // Rejected means only that the transfer did not start or was cancelled. Any other status closes
  // the dialog as accepted, so a caller cannot take that result as proof of success.
  const bool cancelled = outcome->status == TransferStatus::kNotStarted ||
                         outcome->status == TransferStatus::kCancelled;
  done(cancelled ? QDialog::Rejected : QDialog::Accepted);
}

}  // namespace jqx::app
