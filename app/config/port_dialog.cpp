/*
 * Lets the user pick or type a serial port and keeps the answer in one PortChoice for the whole
 * process. PortForLink opens the dialog only while nothing has been chosen; confirming it stores
 * the path both in that choice and in the settings, from where a later run takes its first offer.
 * Cancelling leaves both as they were.
 */
#include "app/config/port_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include "app/shared/accessible.h"
#include "transport/ports.h"

namespace jqx::app {

namespace {

const QString kLastPortKey = QStringLiteral("LastPort");

// This run's choice, else the one confirmed last time.
QString OfferedPort() {
  const PortChoice& choice = ThePortChoice();
  return choice.chosen ? choice.path : QSettings().value(kLastPortKey).toString();
}

}  // namespace

// Returned by reference, since accept() stores the confirmed port through it.
PortChoice& ThePortChoice() {
  static PortChoice choice;
  return choice;
}

PortDialog::PortDialog(QWidget* parent)
    : QDialog(parent), list_(new QComboBox(this)), none_(new QLabel(kNoPortFound, this)) {
  setWindowTitle(QStringLiteral("Select the serial port"));
  setObjectName(QStringLiteral("Select the serial port"));
  Name(list_, QStringLiteral("Serial port"));
  list_->setEditable(true);
  list_->lineEdit()->setAccessibleName(QStringLiteral("Serial port"));
  list_->setInsertPolicy(QComboBox::NoInsert);
  // A gateway behind an Ethernet serial server is reached by its address.
  list_->lineEdit()->setPlaceholderText(
      QStringLiteral("/dev/ttyUSB0, tcp://HOST:PORT or rfc2217://HOST:PORT"));
  list_->setToolTip(QStringLiteral(
      "A serial device, or a serial server: tcp://HOST:PORT (raw) or rfc2217://HOST:PORT "
      "(the server's port is set to 19200 8N1)"));
  list_->setMinimumWidth(360);
  none_->setWordWrap(true);
  auto* refresh = new QPushButton(QStringLiteral("Refresh"), this);
  Name(refresh, QStringLiteral("Refresh"));
  connect(refresh, &QPushButton::clicked, this, &PortDialog::Refresh);
  // The list must be filled before the offered port is looked up in it.
  Refresh();
  const QString offered = OfferedPort();
  // Searches the stored paths, as the visible text may also carry a description.
  const int known = list_->findData(offered);
  if (known >= 0) {
    list_->setCurrentIndex(known);
  } else if (!offered.isEmpty()) {
    // A port that is not listed now, such as an unplugged adapter or a server address, is still
    // offered as text.
    list_->setEditText(offered);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Name(buttons->button(QDialogButtonBox::Ok), QStringLiteral("OK"));
  Name(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* label = new QLabel(QStringLiteral("Serial port:"), this);
  label->setBuddy(list_);
  auto* row = new QHBoxLayout;
  row->addWidget(list_, 1);
  row->addWidget(refresh);
  auto* layout = new QFormLayout(this);
  layout->addRow(none_);
  layout->addRow(label, row);
  layout->addRow(buttons);
}

void PortDialog::Refresh() {
  // Taken before the list is cleared, because refilling it makes the first entry current and
  // replaces the text. On the first call the text is empty, so that first entry simply stays
  // selected.
  const QString shown = list_->currentText();
  list_->clear();
  for (const SerialPortInfo& port : ListSerialPorts()) {
    const QString path = QString::fromStdString(port.path);
    const QString description = QString::fromStdString(port.description);
    // The visible text may read "/dev/ttyUSB0  (Adapter)", while the item's data is the bare path
    // that accept() stores.
    list_->addItem(description.isEmpty() ? path : path + QStringLiteral("  (") + description + ')',
                   path);
  }
  none_->setVisible(list_->count() == 0);
  const int again = list_->findText(shown);
  if (again >= 0) {
    list_->setCurrentIndex(again);
  } else if (!shown.isEmpty()) {
    list_->setEditText(shown);
  }
}

// A listed entry stands for its device path; anything typed is a path.
void PortDialog::accept() {
  const int index = list_->currentIndex();
  const bool listed = index >= 0 && list_->itemText(index) == list_->currentText();
  const QString path = listed ? list_->itemData(index).toString() : list_->currentText().trimmed();
  ThePortChoice() = {true, path};
  QSettings().setValue(kLastPortKey, path);
  QDialog::accept();
}

bool ChoosePort(QWidget* parent) {
  PortDialog dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> PortForLink(QWidget* parent) {
  // A confirmed dialog has already stored its port through accept(), so the choice can be read
  // right after it.
  if (!ThePortChoice().chosen && !ChoosePort(parent)) return std::nullopt;
  return ThePortChoice().path;
}

}  // namespace jqx::app
