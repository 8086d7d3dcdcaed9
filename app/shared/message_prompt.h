// The core's messages and questions as message boxes over the main window.
#pragma once

#include <QString>

#include "model/user_prompt.h"

class QWidget;

namespace jqx::app {

// The program's title on every message box.
inline const QString kMessageTitle = QStringLiteral("JQX-ZP-CFG");

class MessagePrompt : public IUserPrompt {
 public:
  explicit MessagePrompt(QWidget* parent) : parent_(parent) {}
  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  Answer AskOkCancel(const std::string& title, const std::string& text) override;

 private:
  QWidget* parent_;
};

// A plain message box with an OK button.
void ShowMessageBox(QWidget* parent, const QString& text);

}  // namespace jqx::app
