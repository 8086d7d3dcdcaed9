// The one way the core talks to the user: show a message, ask a question.
// The desktop program answers with message boxes, the command-line tool with
// the terminal, tests with a recorder.
#pragma once

#include <string>

namespace jqx {

enum class Answer { kYes, kNo, kCancel };

class IUserPrompt {
 public:
  virtual ~IUserPrompt() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual Answer AskYesNo(const std::string& text) = 0;
  virtual Answer AskYesNoCancel(const std::string& text) = 0;
  // A titled question with the buttons "Ok" (kYes) and "Cancel" (kCancel);
  // a prompt without such a dialog asks Yes or No instead.
  virtual Answer AskOkCancel(const std::string& title, const std::string& text) {
    (void)title;
    return AskYesNo(text) == Answer::kYes ? Answer::kYes : Answer::kCancel;
  }
};

// The prompt in use. Until one is installed, messages go to stderr and every
// question is answered No (or Cancel), so nothing is done without consent.
IUserPrompt& UserPrompt();

// Installs a prompt (not owned); nullptr restores the default.
void SetUserPrompt(IUserPrompt* prompt);

}  // namespace jqx
