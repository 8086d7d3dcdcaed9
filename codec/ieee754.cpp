/*
 * Converts single-precision numbers to and from the text of their four bytes. The bit pattern
 * travels in a 32-bit integer that is copied to or from the float with memcpy, and shifts on that
 * integer fix the byte order whatever the host's own order is. FloatToHex and ByteOrderValues give
 * no result for text they refuse, while HexToFloat reports it and still converts.
 */
#include "codec/ieee754.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "codec/hex_text.h"

namespace jqx {
namespace {

constexpr std::size_t kFourBytesText = 11;

bool WellFormed(const std::string& hex) {
  return hex.size() == kFourBytesText && CountHexBytes(hex) == 4;
}

}  // namespace

std::string FloatText(float value) {
  char text[64];
  // %g switches to an exponent for large and small values: 1234567 shows as 1.23457e+06.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

Conversion FloatToHex(const std::string& number) {
  Conversion result;
  const char* begin = number.c_str();
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(begin, &end);
  while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  // Anything but white space after the number refuses the whole text, so "1.5x" is not read as
  // 1.5.
  if (end == begin || (end && *end)) {
    result.messages = {"Please enter a number."};
    return result;
  }
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  result.ok = true;
  // Most significant byte first: 10 has the bits 0x41200000 and gives "41 20 00 00".
  result.text = BytesToSpacedHex(
      {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
       static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)});
  return result;
}

Conversion HexToFloat(const std::string& hex) {
  Conversion result;
  const std::string upper = UpperCase(hex);
  // No return here: the message goes out together with the converted value.
  if (!WellFormed(upper)) result.messages = {"Illegal input data"};
  // Each group of three characters adds its two digits; the third is skipped.
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    if (i % 3 == 2) continue;
    // With more than eight digits the earliest are shifted out of the 32 bits, so the last eight
    // decide the value.
    bits = (bits << 4) | static_cast<std::uint32_t>(HexDigitValue(upper[i]));
  }
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  result.ok = true;
  result.text = FloatText(value);
  return result;
}

std::vector<ByteOrderValue> ByteOrderValues(const std::string& hex) {
  const std::string upper = UpperCase(hex);
  if (!WellFormed(upper)) return {};
  const std::vector<std::uint8_t> bytes = HexTextToBytes(upper);
  // Positions of A, B, C and D in each order.
  static constexpr struct {
    const char* name;
    int at[4];
  } kOrders[] = {{"ABCD", {0, 1, 2, 3}},
                 {"CDAB", {2, 3, 0, 1}},
                 {"BADC", {1, 0, 3, 2}},
                 {"DCBA", {3, 2, 1, 0}}};
  std::vector<ByteOrderValue> values;
  for (const auto& order : kOrders) {
    std::uint32_t bits = 0;
    // The bytes are picked in the listed positions, the first becoming the most significant: "00
    // 00 41 20" under CDAB takes 41 20 00 00, which is 10.
    for (int i : order.at) bits = (bits << 8) | bytes[static_cast<std::size_t>(i)];
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back({order.name, FloatText(value)});
  }
  return values;
}

}  // namespace jqx
