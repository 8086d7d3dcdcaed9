// "Select the serial port": the machine's serial ports with their
// descriptions (listed again by Refresh), or any device path typed in. The
// choice is kept for the program run; the last one confirmed is remembered
// in the settings and offered first at the next run, never used unasked.
#pragma once

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;

namespace jqx::app {

// The port chosen for this program run.
inline const QString kNoPortFound = QStringLiteral(
    "No serial port was found on this machine. Type the device path of the port, for "
    "example /dev/ttyUSB0.");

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
  // Lists the machine's ports again, keeping the text shown.
  void Refresh();

 private:
  QComboBox* list_;
  QLabel* none_;
};

// Shows the dialog; true when a port was confirmed.
bool ChoosePort(QWidget* parent);
// The chosen port, asking for one first when none was chosen yet; empty
// when the user cancelled.
// None when the user cancelled; an empty path is a choice too, and fails
// with its message when the port is opened.
std::optional<QString> PortForLink(QWidget* parent);

}  // namespace jqx::app
