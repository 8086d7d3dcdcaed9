// The command data decoders on arbitrary reply data, in the full display and
// with byte entries taken from the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "diagnostics/command_io.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const jqx::HartCatalogue catalogue;
  static const jqx::LookupLibraries libraries;
  const std::vector<std::uint8_t> bytes(data, data + size);
  jqx::ByteEntrySelection advanced;
  advanced.advanced = 1;
  for (std::size_t i = 0; i + 1 < size && i < 80; i += 2)
    advanced.entries.emplace_back(data[i], data[i + 1] & 1);
  for (int command : {0, 1, 2, 3, 6, 11, 12, 13, 14, 15, 16, 17, 18, 19, 48}) {
    const std::vector<std::uint8_t> record = jqx::ParseRecord(command, bytes);
    jqx::DecodeRecord(command, record, {}, catalogue, libraries);
    jqx::DecodeRecord(command, record, advanced, catalogue, libraries);
  }
  return 0;
}
