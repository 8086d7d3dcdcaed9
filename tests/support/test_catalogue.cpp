/*
 * Builds catalogue rows, encodes them with the program's own writer and parses the bytes into the
 * shared catalogue, which is reset first. Field(3, 0, 4) is described as "Field at 0 of 4 bytes".
 */
#include "tests/support/test_catalogue.h"

#include <string>

#include "catalogue/catalogue.h"
#include "data/catalogue_writer.h"

namespace jqx::test {

data::FieldRow Field(int command, int start, int count) {
  return {command, "Command " + std::to_string(command), start, count,
          "Field at " + std::to_string(start) + " of " + std::to_string(count) + " bytes"};
}

std::vector<std::uint8_t> CatalogueBytes(const std::vector<data::FieldRow>& rows) {
  return data::BuildCatalogue(rows);
}

void InstallCatalogue(const std::vector<data::FieldRow>& rows) {
  ResetCatalogue();
  TheCatalogue().Parse(CatalogueBytes(rows));
}

}  // namespace jqx::test
