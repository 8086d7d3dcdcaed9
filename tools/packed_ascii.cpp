/*
 * Converts text to packed 6-bit characters and back, both packed forms being hexadecimal text.
 * Each group of four codes passes through one 24-bit number that is split into three bytes, and
 * unpacking reverses this. Input is checked before any output is made, so a refused Conversion
 * holds messages and no text.
 */
#include "tools/packed_ascii.h"

#include <cstdint>
#include <vector>

#include "tools/hex_text.h"

namespace jqx {
namespace {

constexpr const char* kIllegalChar = "Has Illegal char";
constexpr const char* kIllegalData = "Illegal data";
constexpr const char* kBadLength = "Incorrect data length";
constexpr int kSpaceCode = 0x20;

// The 6-bit code of a character; -1 when it has none.
int CodeOf(unsigned char c) {
  // 0x40 to 0x5F become 0 to 31 and 0x20 to 0x3F keep their value, so the codes fill 0 to 63
  // without overlap: 'A' is 1, '0' is 0x30.
  if (c >= 0x40 && c <= 0x5F) return c - 0x40;
  if (c >= 0x20 && c <= 0x3F) return c;
  return -1;
}

char CharacterOf(int code) {
  return static_cast<char>(code < 32 ? code + 0x40 : code);
}

}  // namespace

Conversion PackAsciiText(const std::string& text) {
  Conversion result;
  const std::string upper = UpperCase(text);
  std::vector<int> codes;
  for (char c : upper) {
    const int code = CodeOf(static_cast<unsigned char>(c));
    if (code < 0) {
      result.messages = {kIllegalChar, kIllegalData};
      return result;
    }
    codes.push_back(code);
  }
  // Tested before the padding, which adds nothing to an empty list.
  if (codes.empty()) {
    result.messages = {kIllegalData};
    return result;
  }
  while (codes.size() % 4 != 0) codes.push_back(kSpaceCode);
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < codes.size(); i += 4) {
    // "A" is padded to the codes 01 20 20 20, which join to 0x060820 and give "06 08 20".
    const std::uint32_t bits = static_cast<std::uint32_t>(codes[i] << 18 | codes[i + 1] << 12 |
                                                          codes[i + 2] << 6 | codes[i + 3]);
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 8),
                  static_cast<std::uint8_t>(bits)});
  }
  result.ok = true;
  result.text = BytesToSpacedHex(bytes);
  return result;
}

Conversion UnpackAsciiText(const std::string& hex) {
  Conversion result;
  const std::optional<int> count = CountHexBytes(UpperCase(hex));
  if (!count) {
    result.messages = {kIllegalData};
    return result;
  }
  if (*count % 3 != 0) {
    result.messages = {kBadLength};
    return result;
  }
  const std::vector<std::uint8_t> bytes = HexTextToBytes(UpperCase(hex));
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) {
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    // Takes the first character from the top six bits. Padding is not removed: "06 08 20" gives
    // "A" and three spaces.
    for (int shift = 18; shift >= 0; shift -= 6) result.text += CharacterOf((bits >> shift) & 0x3F);
  }
  result.ok = true;
  return result;
}

}  // namespace jqx
