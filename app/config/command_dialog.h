// "Select the command": the HART commands offered for a node on the left,
// the chosen ones on the right, over the core's CommandSelection.
#pragma once

#include <QDialog>

class QListWidget;

namespace jqx {
class CommandSelection;
}

namespace jqx::app {

class CommandDialog : public QDialog {
  Q_OBJECT

 public:
  // The selection is opened here and, on OK, accepted into it.
  CommandDialog(CommandSelection& selection, QWidget* parent = nullptr);

  QListWidget* Offered() const { return offered_; }
  QListWidget* Chosen() const { return chosen_; }
  void accept() override;

 private:
  void Choose();
  void Unchoose();
  void FillChosen();

  CommandSelection& selection_;
  QListWidget* offered_;
  QListWidget* chosen_;
};

}  // namespace jqx::app
