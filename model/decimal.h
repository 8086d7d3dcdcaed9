// Plain decimal conversions used for every value held as text.
#pragma once

#include <string>
#include <string_view>

namespace jqx {

// Leading decimal digits of the text (after optional blanks and one sign),
// otherwise 0, like atoi; values beyond the int range saturate instead of
// overflowing.
int ToInt(std::string_view text);

// Plain decimal text of a number.
std::string ToText(long long value);

// 6 for an empty text, 7 when any character is not '0'..'9' (a sign is
// refused too), 8 when the value lies outside [minimum, maximum], else 0.
int ValidateNumber(std::string_view text, long long minimum, long long maximum);

}  // namespace jqx
