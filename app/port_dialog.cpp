/*
 * Lists the serial ports in an editable box and keeps the confirmed one in a single object that
 * lives as long as the program. The constructor restores the earlier choice and accept() replaces
 * it, so a cancelled dialog leaves it untouched.
 */
#include "app/port_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/accessible.h"
#include "link/ports.h"

namespace jqx::app {

PortChoice& ThePortChoice() {
  static PortChoice choice;
  return choice;
}

PortDialog::PortDialog(QWidget* parent) : QDialog(parent), list_(new QComboBox(this)) {
  setWindowTitle(QStringLiteral("Select the serial port"));
  setObjectName(QStringLiteral("Select the serial port"));
  Name(list_, QStringLiteral("Serial port"));
  list_->setEditable(true);
  list_->lineEdit()->setAccessibleName(QStringLiteral("Serial port"));
  // Otherwise Enter in the field would add the typed text as an entry with no device path as its
  // data.
  list_->setInsertPolicy(QComboBox::NoInsert);
  list_->setMinimumWidth(360);
  for (const SerialPortInfo& port : ListSerialPorts()) {
    const QString path = QString::fromStdString(port.path);
    const QString description = QString::fromStdString(port.description);
    list_->addItem(description.isEmpty() ? path : path + QStringLiteral("  (") + description + ')',
                   path);
  }
  const PortChoice& choice = ThePortChoice();
  // Searches the item data, since the shown text may also carry a description. A path not listed
  // now returns as edit text.
  const int known = list_->findData(choice.path);
  if (known >= 0) {
    list_->setCurrentIndex(known);
  } else if (!choice.path.isEmpty()) {
    list_->setEditText(choice.path);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Name(buttons->button(QDialogButtonBox::Ok), QStringLiteral("OK"));
  Name(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("Cancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* label = new QLabel(QStringLiteral("Serial port:"), this);
  label->setBuddy(list_);
  auto* layout = new QFormLayout(this);
  // The list stays below this notice, so a path can still be typed.
  if (list_->count() == 0) {
    auto* none = new QLabel(kNoPortFound, this);
    none->setWordWrap(true);
    layout->addRow(none);
  }
  layout->addRow(label, list_);
  layout->addRow(buttons);
}

// A listed entry stands for its device path; anything typed is a path.
void PortDialog::accept() {
  const int index = list_->currentIndex();
  // Typing can leave the index on the entry last selected, so it counts only while its text
  // matches the field. With "/dev/ttyS0" selected and "/dev/ttyS1" typed, the typed path wins.
  const bool listed = index >= 0 && list_->itemText(index) == list_->currentText();
  const QString path = listed ? list_->itemData(index).toString() : list_->currentText().trimmed();
  // Stored before the dialog closes, so the choice is in place once exec() returns.
  ThePortChoice() = {true, path};
  QDialog::accept();
}

bool ChoosePort(QWidget* parent) {
  PortDialog dialog(parent);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> PortForLink(QWidget* parent) {
  if (!ThePortChoice().chosen && !ChoosePort(parent)) return std::nullopt;
  return ThePortChoice().path;
}

}  // namespace jqx::app
