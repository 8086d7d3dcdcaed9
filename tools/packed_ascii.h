// HART packed ASCII: 6-bit characters, four in three bytes.
#pragma once

#include <string>

#include "tools/conversion.h"

namespace jqx {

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
