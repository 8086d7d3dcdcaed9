/*
 * Packs characters into 6-bit codes and back, four characters to three bytes. PackInto and
 * UnpackBytes work on raw bytes; PackAsciiText and UnpackAsciiText wrap them for hexadecimal text
 * and turn refusals into messages. PackInto expects upper-case text and a vector already sized by
 * its caller, which PackAsciiText prepares by upper-casing and padding first.
 */
#include "codec/packed_ascii.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "codec/hex_text.h"

namespace jqx {
namespace {

constexpr const char* kIllegalData = "Illegal data";
constexpr const char* kBadLength = "Incorrect data length";

// The 6-bit code of a character; -1 when it has none.
int CodeOf(unsigned char c) {
  // 0x40 to 0x5F become 0 to 31 and 0x20 to 0x3F keep their value, so 'A' is 1 and '0' is 48.
  // Lower-case letters have no code.
  if (c >= 0x40 && c <= 0x5F) return c - 0x40;
  if (c >= 0x20 && c <= 0x3F) return c;
  return -1;
}

char CharacterOf(int code) {
  return static_cast<char>(code < 32 ? code + 0x40 : code);
}

}  // namespace

bool PackInto(const std::string& text, std::vector<std::uint8_t>& bytes) {
  // Bits are only ever ORed in below, so old contents have to be cleared first.
  std::fill(bytes.begin(), bytes.end(), 0);
  // Every character is checked, also those past the room, before anything
  // is packed: a text with an illegal character leaves all bytes zero.
  for (const char c : text) {
    if (CodeOf(static_cast<unsigned char>(c)) < 0) return false;
  }
  // Whole characters that fit: 3 bytes hold 4, and 4 bytes hold 5 with two bits left over.
  const std::size_t room = bytes.size() * 4 / 3;
  for (std::size_t i = 0; i < text.size() && i < room; ++i) {
    const int code = CodeOf(static_cast<unsigned char>(text[i]));
    for (int b = 5; b >= 0; --b) {
      if (code & (1 << b)) {
        // Bits are counted from the top of the first byte. Character 1 starts at bit 6, which is
        // mask 0x02 of byte 0, and runs on into byte 1. "ABCD" packs to 04 20 C4.
        const std::size_t bit = i * 6 + static_cast<std::size_t>(5 - b);
        bytes[bit / 8] |= static_cast<std::uint8_t>(0x80 >> (bit % 8));
      }
    }
  }
  return true;
}

std::string UnpackBytes(const std::uint8_t* bytes, std::size_t count) {
  std::string text;
  // One or two bytes left after the last full group of three are not read.
  for (std::size_t i = 0; i + 2 < count; i += 3) {
    const std::uint32_t bits =
        static_cast<std::uint32_t>(bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += CharacterOf((bits >> shift) & 0x3F);
  }
  return text;
}

Conversion PackAsciiText(const std::string& text) {
  Conversion result;
  std::string padded = UpperCase(text);
  if (padded.empty()) {
    result.messages = {kIllegalData};
    return result;
  }
  while (padded.size() % 4 != 0) padded += ' ';
  std::vector<std::uint8_t> bytes(padded.size() / 4 * 3);
  if (!PackInto(padded, bytes)) {
    result.messages = {kIllegalCharText, kIllegalData};
    return result;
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
  // The count is at least 1 here, since CountHexBytes refuses an empty text.
  if (*count % 3 != 0) {
    result.messages = {kBadLength};
    return result;
  }
  const std::vector<std::uint8_t> bytes = HexTextToBytes(UpperCase(hex));
  result.ok = true;
  result.text = UnpackBytes(bytes.data(), bytes.size());
  return result;
}

}  // namespace jqx
