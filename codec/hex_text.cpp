/*
 * Converts between bytes and spaced hexadecimal text. CountHexBytes is the strict check, while the
 * readers take whatever they are given, so a caller that must refuse bad text counts first.
 * XorHexBytes reads through HexTextToBytes and prints through HexByte.
 */
#include "codec/hex_text.h"

#include <cctype>
#include <cstdio>

namespace jqx {
namespace {

bool IsHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string HexByte(std::uint8_t byte) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", byte);
  return text;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::optional<int> CountHexBytes(const std::string& text) {
  // n bytes take 3n - 1 characters: "01 A5" has 5, and (5 + 1) / 3 gives 2. "01 " with its
  // trailing space has 3 and is refused.
  if (text.empty() || (text.size() + 1) % 3 != 0) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = i % 3 == 2;
    if (separator ? text[i] != ' ' : !IsHexDigit(text[i])) return std::nullopt;
  }
  return static_cast<int>((text.size() + 1) / 3);
}

std::vector<std::uint8_t> HexTextToBytes(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  // A lone last digit is left out: "01 A" yields only 01.
  for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
    bytes.push_back(
        static_cast<std::uint8_t>(HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1])));
  }
  return bytes;
}

std::string XorHexBytes(const std::string& text) {
  std::uint8_t value = 0;
  for (std::uint8_t byte : HexTextToBytes(text)) value ^= byte;
  return HexByte(value);
}

std::string BytesToHexText(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) text += HexByte(byte) + " ";
  return text;
}

std::string BytesToSpacedHex(const std::vector<std::uint8_t>& bytes) {
  std::string text = BytesToHexText(bytes);
  // pop_back on an empty string is undefined, and no bytes give an empty text.
  if (!text.empty()) text.pop_back();
  return text;
}

}  // namespace jqx
