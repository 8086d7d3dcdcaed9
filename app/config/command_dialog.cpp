/*
 * Lets the user pick commands from an offered list into a chosen one, with the picks kept in the
 * caller's CommandSelection. The offered list is filled once, when the dialog is built; the chosen
 * list is refilled from the selection after each add or remove. List rows serve directly as
 * indexes into the selection, so both lists must keep its order.
 */
#include "app/config/command_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/shared/accessible.h"
#include "app/shared/message_prompt.h"
#include "catalogue/command_selection.h"

namespace jqx::app {
namespace {}  // namespace

// Keeps a reference to selection, which must therefore outlive the dialog.
CommandDialog::CommandDialog(CommandSelection& selection, QWidget* parent)
    : QDialog(parent),
      selection_(selection),
      offered_(new QListWidget(this)),
      chosen_(new QListWidget(this)) {
  setWindowTitle(QStringLiteral("Select the command"));
  setObjectName(QStringLiteral("Select the command"));
  Name(offered_, QStringLiteral("Command list"));
  Name(chosen_, QStringLiteral("Selected command"));
  QPushButton* add = MakeButton(QStringLiteral(">>"), QStringLiteral("Add to selected"), this);
  QPushButton* remove =
      MakeButton(QStringLiteral("<<"), QStringLiteral("Remove from selected"), this);
  QPushButton* ok = MakeButton(QStringLiteral("OK"), QStringLiteral("OK"), this);
  QPushButton* cancel = MakeButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), this);
  ok->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Command list"), this), 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Selected command"), this), 0, 2);
  layout->addWidget(offered_, 1, 0, 4, 1);
  layout->addWidget(add, 2, 1);
  layout->addWidget(remove, 3, 1);
  layout->addWidget(chosen_, 1, 2, 4, 1);
  layout->addWidget(ok, 5, 1);
  layout->addWidget(cancel, 5, 2);
  resize(520, 420);

  // The buttons and the double clicks share slots that take no arguments; the slots work on the
  // list's current row, which a double click has already set.
  connect(add, &QPushButton::clicked, this, &CommandDialog::Choose);
  connect(remove, &QPushButton::clicked, this, &CommandDialog::Unchoose);
  connect(offered_, &QListWidget::itemDoubleClicked, this, &CommandDialog::Choose);
  connect(chosen_, &QListWidget::itemDoubleClicked, this, &CommandDialog::Unchoose);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  // Opened before its offered entries are read.
  selection_.Open();
  for (const CommandSelection::Entry& entry : selection_.Offered()) {
    offered_->addItem(QString::fromStdString(entry.text));
  }
}

void CommandDialog::FillChosen() {
  // Clearing also drops the current row, so Unchoose does nothing until a row is current again.
  chosen_->clear();
  for (const CommandSelection::Entry& entry : selection_.Chosen()) {
    chosen_->addItem(QString::fromStdString(entry.text));
  }
}

void CommandDialog::Choose() {
  const int index = offered_->currentRow();
  // No row is current, so there is nothing to add.
  if (index < 0) return;
  const std::string message = selection_.Choose(index);
  if (!message.empty()) ShowMessageBox(this, QString::fromStdString(message));
  // Refilled even after a message, so the list shows what the selection really holds.
  FillChosen();
}

void CommandDialog::Unchoose() {
  const int index = chosen_->currentRow();
  if (index < 0) return;
  selection_.Unchoose(index);
  FillChosen();
}

// OK arrives here because QDialog::accept is virtual. The selection is accepted before the base
// call closes the dialog; Cancel goes to reject and skips this step.
void CommandDialog::accept() {
  selection_.Accept();
  QDialog::accept();
}

}  // namespace jqx::app
