// Bytes as hexadecimal text: two digits per byte, single spaces between
// bytes, no space at either end ("01 A5 FF").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jqx {

// The byte count of a text in exactly that format (digits of either case);
// none for an empty text or any other character anywhere.
std::optional<int> CountHexBytes(const std::string& text);

// Reads digit pairs, skipping the character after each pair whatever it is;
// a character that is not a hexadecimal digit counts as 0.
std::vector<std::uint8_t> HexTextToBytes(const std::string& text);

// The XOR of the bytes HexTextToBytes reads, as two upper-case digits.
std::string XorHexBytes(const std::string& text);

// A byte as two upper-case hexadecimal digits.
std::string HexByte(std::uint8_t byte);

// Each byte as two upper-case digits followed by one space.
std::string BytesToHexText(const std::vector<std::uint8_t>& bytes);

// Two upper-case digits per byte, single spaces between (no trailing space).
std::string BytesToSpacedHex(const std::vector<std::uint8_t>& bytes);

std::string UpperCase(std::string text);

// The value of a hexadecimal digit of either case; 0 for any other character.
int HexDigitValue(char c);

}  // namespace jqx
