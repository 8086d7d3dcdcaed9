/*
 * Turns a numeric result code into its fixed text and, on request, shows that text through the
 * prompt in use.
 */
#include "model/result_codes.h"

#include <array>

#include "model/user_prompt.h"

namespace jqx {

const char* ResultText(int code) {
  // Indexed by the code itself, so the order is fixed and codes without a name keep their places:
  // 8 gives "Data out of range".
  static constexpr std::array<const char*, 13> kTexts = {
      "Operation Success",       "Resonse timeout",         "Check error",
      "Data upload check error", "Open serial port failed", "Failed reading serial port",
      "An item is empty",        "Has Illegal char",        "Data out of range",
      "Version not match",       "Command upload error",    "Memory address conflict",
      "Node address  repeat",
  };
  if (code < 0 || code >= static_cast<int>(kTexts.size())) return "Unknown error";
  return kTexts[static_cast<std::size_t>(code)];
}

std::string ShowResult(int code, int showFlag) {
  std::string text = ResultText(code);
  if (showFlag == 1) UserPrompt().ShowMessage(text);
  return text;
}

}  // namespace jqx
