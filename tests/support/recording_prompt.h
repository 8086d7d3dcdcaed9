// A user prompt for tests: records every text shown and answers questions
// from a script. Installed for the lifetime of the object.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "model/user_prompt.h"

namespace jqx::test {

class RecordingPrompt : public IUserPrompt {
 public:
  RecordingPrompt();
  ~RecordingPrompt() override;

  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;

  // Answers given to the next questions, in order; No/Cancel once used up.
  void Script(std::initializer_list<Answer> answers);

  std::vector<std::string> messages;
  std::vector<std::string> questions;

 private:
  Answer Next(Answer fallback);
  std::deque<Answer> answers_;
};

}  // namespace jqx::test
