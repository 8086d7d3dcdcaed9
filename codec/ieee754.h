// IEEE 754 single-precision numbers and their four bytes, most significant
// byte first.
#pragma once

#include <string>
#include <vector>

#include "codec/conversion.h"

namespace jqx {

// A number's bytes ("41 20 00 00"); refused with "Please enter a number."
// when the text is not a number.
Conversion FloatToHex(const std::string& number);

// Bytes to a number shown with six significant digits. A text that is not
// four two-digit bytes shows "Illegal input data" and is converted all the
// same, as its digits read.
Conversion HexToFloat(const std::string& hex);

// A number as shown: six significant digits.
std::string FloatText(float value);

// The number four bytes stand for under each byte order a Modbus master may
// use for two registers: "ABCD" (as given), "CDAB" (registers swapped),
// "BADC" (bytes swapped in each register) and "DCBA" (reversed). Empty when
// the text is not four two-digit bytes.
struct ByteOrderValue {
  std::string order;
  std::string value;
};
std::vector<ByteOrderValue> ByteOrderValues(const std::string& hex);

}  // namespace jqx
