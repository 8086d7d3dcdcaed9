// Writes the binary HART command catalogue from field rows.
//
// Layout (32-bit little-endian numbers): a 16-byte signature; at 16 the
// offset of the command index, at 24 the offset of the field-list area, at
// 32 the offset of the text area. The index has 300 entries of 68 bytes:
// the command's field-list offset (from the start of the field-list area,
// 0xFFFFFFFF for an absent command) and its zero-terminated name. A field
// list is a count followed by 16-byte records {start, count, flag, offset of
// the description in the text area}. Texts are zero-terminated.
#pragma once

#include <cstdint>
#include <vector>

#include "data/field_table.h"

namespace jqx::data {

std::vector<std::uint8_t> BuildCatalogue(const std::vector<FieldRow>& rows);

}  // namespace jqx::data
