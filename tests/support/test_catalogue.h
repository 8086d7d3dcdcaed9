// Catalogues built in memory for tests, in the real file format.
#pragma once

#include <cstdint>
#include <vector>

#include "data/field_table.h"

namespace jqx::test {

// A field row of command `command` with a generated description.
data::FieldRow Field(int command, int start, int count);

// The catalogue file bytes for the given rows.
std::vector<std::uint8_t> CatalogueBytes(const std::vector<data::FieldRow>& rows);

// Loads the rows into the program's catalogue (TheCatalogue()).
void InstallCatalogue(const std::vector<data::FieldRow>& rows);

}  // namespace jqx::test
