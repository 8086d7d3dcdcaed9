// Writes the binary HART command catalogue (data/catalogue_format.h) from
// field rows.
#pragma once

#include <cstdint>
#include <vector>

#include "data/field_table.h"

namespace jqx::data {

std::vector<std::uint8_t> BuildCatalogue(const std::vector<FieldRow>& rows);

}  // namespace jqx::data
