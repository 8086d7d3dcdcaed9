// The outcome of a converter: the text to show, or the messages to show
// when the conversion was refused (the target box then stays unchanged).
#pragma once

#include <string>
#include <vector>

namespace jqx {

inline constexpr const char* kIllegalCharText = "Has Illegal char";

struct Conversion {
  bool ok = false;
  std::string text;
  std::vector<std::string> messages;
};

}  // namespace jqx
