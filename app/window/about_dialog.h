// "About Software JQX-ZP-CFG".
#pragma once

#include <QDialog>

namespace jqx::app {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace jqx::app
