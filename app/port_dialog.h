// "Select the serial port": the machine's serial ports with their
// descriptions, or any device path typed in. The choice is kept for the
// program run.
#pragma once

#include <QDialog>

class QComboBox;

namespace jqx::app {

// The port chosen for this program run.
struct PortChoice {
  bool chosen = false;
  QString path;
};
PortChoice& ThePortChoice();

class PortDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PortDialog(QWidget* parent = nullptr);
  QComboBox* PortList() const { return list_; }
  void accept() override;

 private:
  QComboBox* list_;
};

// Shows the dialog; true when a port was confirmed.
bool ChoosePort(QWidget* parent);
// The chosen port, asking for one first when none was chosen yet; empty
// when the user cancelled.
QString PortForLink(QWidget* parent);

}  // namespace jqx::app
