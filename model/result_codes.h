// Result codes shared by every operation that can fail: 0 is success, the
// serial transport produces 3 to 5, configuration checks produce 6 to 8 and
// 12, a firmware refusal inside a download 2. Codes 1, 9, 10 and 11 keep
// their texts ("Resonse timeout", "Version not match", "Command upload
// error", "Memory address conflict") for ResultText, but no operation
// returns them, so they have no name. doc/errors.md says which operation
// returns what.
#pragma once

#include <string>

namespace jqx {

enum ResultCode : int {
  kResultOk = 0,
  kResultCheckError = 2,
  kResultUploadCheckError = 3,
  kResultOpenPortFailed = 4,
  kResultReadPortFailed = 5,
  kResultItemEmpty = 6,
  kResultIllegalChar = 7,
  kResultOutOfRange = 8,
  kResultNodeAddressRepeat = 12,
};

// The user-facing text of a result code; "Unknown error" for any other value.
const char* ResultText(int code);

// Looks up the code's text and, when showFlag is 1, shows it to the user.
// Returns the text either way.
std::string ShowResult(int code, int showFlag);

}  // namespace jqx
