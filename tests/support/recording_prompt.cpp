/*
 * Installs itself as the program's prompt while it lives, records each text and answers questions
 * from a queue, with a fallback once that is empty.
 */
#include "tests/support/recording_prompt.h"

namespace jqx::test {

RecordingPrompt::RecordingPrompt() {
  SetUserPrompt(this);
}
RecordingPrompt::~RecordingPrompt() {
  // Leaves no prompt installed instead of restoring an earlier one, so two instances must not
  // overlap.
  SetUserPrompt(nullptr);
}

void RecordingPrompt::ShowMessage(const std::string& text) {
  messages.push_back(text);
}

Answer RecordingPrompt::AskYesNo(const std::string& text) {
  questions.push_back(text);
  return Next(Answer::kNo);
}

Answer RecordingPrompt::AskYesNoCancel(const std::string& text) {
  questions.push_back(text);
  return Next(Answer::kCancel);
}

void RecordingPrompt::Script(std::initializer_list<Answer> answers) {
  answers_.insert(answers_.end(), answers);
}

Answer RecordingPrompt::Next(Answer fallback) {
  if (answers_.empty()) return fallback;
  const Answer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

}  // namespace jqx::test
