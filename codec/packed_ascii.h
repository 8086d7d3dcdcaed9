// HART packed ASCII: 6-bit characters, four in three bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codec/conversion.h"

namespace jqx {

// Packs the characters of text (already upper-case) into bytes, filling
// all of them (bits past the text stay 0, characters past the room are
// left out); false when a character has no 6-bit code.
bool PackInto(const std::string& text, std::vector<std::uint8_t>& bytes);

// The characters of packed bytes: four for every three bytes.
std::string UnpackBytes(const std::uint8_t* bytes, std::size_t count);

// Text (upper-cased, padded with spaces to a multiple of four characters)
// to packed bytes as hexadecimal text. Refusals: "Has Illegal char" then
// "Illegal data" for a character outside 0x20 to 0x5F, "Illegal data" for
// an empty text.
Conversion PackAsciiText(const std::string& text);

// Packed bytes as hexadecimal text to characters. Refusals: "Illegal data"
// for text not in the two-digit format, "Incorrect data length" for a byte
// count that is not a non-zero multiple of three.
Conversion UnpackAsciiText(const std::string& hex);

}  // namespace jqx
