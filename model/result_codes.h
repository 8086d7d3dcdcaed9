// Result codes shared by every operation that can fail: 0 is success, the
// serial transport produces 3 to 5, configuration checks produce 6 to 12.
#pragma once

#include <string>

namespace jqx {

enum ResultCode : int {
  kResultOk = 0,
  kResultTimeout = 1,
  kResultCheckError = 2,
  kResultUploadCheckError = 3,
  kResultOpenPortFailed = 4,
  kResultReadPortFailed = 5,
  kResultItemEmpty = 6,
  kResultIllegalChar = 7,
  kResultOutOfRange = 8,
  kResultVersionMismatch = 9,
  kResultCommandUploadError = 10,
  kResultAddressConflict = 11,
  kResultNodeAddressRepeat = 12,
};

// The user-facing text of a result code; "Unknown error" for any other value.
const char* ResultText(int code);

// Looks up the code's text and, when showFlag is 1, shows it to the user.
// Returns the text either way.
std::string ShowResult(int code, int showFlag);

}  // namespace jqx
