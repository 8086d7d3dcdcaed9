/*
 * Keeps the current prompt behind one pointer, which starts at a fallback that writes to stderr
 * and answers without waiting for input.
 */
#include "model/user_prompt.h"

#include <iostream>

namespace jqx {
namespace {

class StderrPrompt : public IUserPrompt {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
  Answer AskYesNo(const std::string& text) override {
    std::cerr << text << " [answered No]\n";
    return Answer::kNo;
  }
  Answer AskYesNoCancel(const std::string& text) override {
    std::cerr << text << " [answered Cancel]\n";
    return Answer::kCancel;
  }
};

StderrPrompt gDefaultPrompt;
IUserPrompt* gPrompt = &gDefaultPrompt;

}  // namespace

IUserPrompt& UserPrompt() {
  return *gPrompt;
}

// The pointer is kept as it is, so a prompt must stay alive until another replaces it.
void SetUserPrompt(IUserPrompt* prompt) {
  gPrompt = prompt ? prompt : &gDefaultPrompt;
}

}  // namespace jqx
