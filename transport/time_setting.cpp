/*
 * Reads a time from the environment; trailing characters or a value out of range, as in "50ms" or
 * "6000", give the fallback.
 */
#include "transport/time_setting.h"

#include <cstdlib>

namespace jqx {

int MillisecondsSetting(const char* variable, int fallback) {
  const char* text = std::getenv(variable);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value >= 0 && value <= 5000 ? static_cast<int>(value) : fallback;
}

}  // namespace jqx
