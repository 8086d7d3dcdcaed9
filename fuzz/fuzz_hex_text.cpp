// The hexadecimal text parsers and the converters built on them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/debug_assistant.h"
#include "codec/hex_text.h"
#include "codec/ieee754.h"
#include "codec/packed_ascii.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built with an explicit size, so zero bytes inside the input do not cut the text short.
  const std::string text(reinterpret_cast<const char*>(data), size);
  jqx::CountHexBytes(text);
  jqx::XorHexBytes(text);
  // The parser's output feeds the formatter, which covers both directions in one step.
  jqx::BytesToHexText(jqx::HexTextToBytes(text));
  jqx::PackAsciiText(text);
  jqx::UnpackAsciiText(text);
  jqx::HexToFloat(text);
  jqx::FloatToHex(text);
  jqx::BuildPassThrough(text, text, text);
  jqx::ChecksumOf(text);
  jqx::ClampPeriod(text);
  return 0;
}
