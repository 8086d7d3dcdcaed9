// The catalogue reader on arbitrary bytes, followed by every look-up.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "catalogue/catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jqx::HartCatalogue catalogue;
  // Rejected input ends the run here; the look-ups need a parsed catalogue.
  if (!catalogue.Parse(std::vector<std::uint8_t>(data, data + size))) return 0;
  for (int n = 0; n < jqx::kCatalogueCommands; ++n) {
    for (int k = 0; k < catalogue.FieldCount(n); ++k) {
      catalogue.FieldLabel(n, k);
      catalogue.FieldDescription(n, k);
      // The start byte comes from the parsed record, so the search runs on values the input chose.
      catalogue.FindFieldByStart(n, catalogue.Record(n, k).startByte);
    }
  }
  return 0;
}
