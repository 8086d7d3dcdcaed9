/*
 * Both parsers share one digit loop that clamps at a limit the caller picks: ToInt skips what it
 * can and clamps to int, while ValidateNumber rejects bad text before converting.
 */
#include "model/decimal.h"

#include <climits>

#include "model/result_codes.h"

namespace jqx {
namespace {

// Larger numbers all compare as this value, so a maximum must stay below it to refuse them.
constexpr long long kValidateLimit = 1'000'000'000'000'000LL;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Accumulates digits from text[pos] on, stopping at the first non-digit and
// saturating at limit (which must stay far below LLONG_MAX / 10).
long long AccumulateDigits(std::string_view text, std::size_t pos, long long limit) {
  long long value = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    value = value * 10 + (text[pos] - '0');
    if (value > limit) return limit;
  }
  return value;
}

}  // namespace

int ToInt(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) {
    ++pos;
  }
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // Widened before negating, since 2147483648 does not fit an int; "-2147483649" stops at that
  // magnitude and gives INT_MIN.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  const long long value = AccumulateDigits(text, pos, limit);
  return static_cast<int>(negative ? -value : value);
}

std::string ToText(long long value) {
  return std::to_string(value);
}

int ValidateNumber(std::string_view text, long long minimum, long long maximum) {
  // Without this check an empty text would pass the digit loop and count as 0.
  if (text.empty()) return kResultItemEmpty;
  for (char c : text) {
    if (!IsDigit(c)) return kResultIllegalChar;
  }
  const long long value = AccumulateDigits(text, 0, kValidateLimit);
  if (value < minimum || value > maximum) return kResultOutOfRange;
  return kResultOk;
}

}  // namespace jqx
