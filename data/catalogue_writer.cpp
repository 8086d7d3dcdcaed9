/*
 * Builds the whole catalogue image in memory from field rows. The rows are grouped by command
 * number, then three areas grow side by side: a fixed-size index, the field lists it points to and
 * the texts those lists point to. Offsets stored in the areas are relative to an area's start, so
 * the areas can be filled before their places in the file are known. The header, written last,
 * holds those places.
 */
#include "data/catalogue_writer.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "data/catalogue_format.h"

namespace jqx::data {
namespace {

using namespace catalogue_format;

// Where this writer puts the index: after the header, aligned.
constexpr std::uint32_t kIndexOffset = 64;

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  // Low byte first: 0x12345678 is stored as 78 56 34 12. The four bytes must already exist in out.
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.resize(out.size() + 4);
  Put32(out, out.size() - 4, value);
}

}  // namespace

std::vector<std::uint8_t> BuildCatalogue(const std::vector<FieldRow>& rows) {
  // The map puts field lists in ascending command order, and rows of one command keep their input
  // order. The pointers refer into rows, which must stay unchanged meanwhile.
  std::map<int, std::vector<const FieldRow*>> commands;
  for (const auto& row : rows) {
    // Rows with a number outside 0 to 299 are dropped without a message.
    if (row.command >= 0 && row.command < static_cast<int>(kIndexEntries)) {
      commands[row.command].push_back(&row);
    }
  }

  std::vector<std::uint8_t> fieldLists;
  std::vector<std::uint8_t> texts;
  std::vector<std::uint8_t> index(kIndexEntries * kIndexEntrySize, 0);
  // Zero can't mean absent, because it is the offset of the first field list.
  for (std::uint32_t n = 0; n < kIndexEntries; ++n) Put32(index, n * kIndexEntrySize, kAbsent);
  for (const auto& [number, fields] : commands) {
    const std::size_t entry = static_cast<std::size_t>(number) * kIndexEntrySize;
    Put32(index, entry, static_cast<std::uint32_t>(fieldLists.size()));
    const std::string& name = fields.front()->name;
    // The name comes from the command's first row. An entry has 64 bytes after its offset, so
    // cutting at 63 leaves the last one as the terminating zero.
    std::memcpy(&index[entry + 4], name.data(), std::min<std::size_t>(name.size(), 63));
    Append32(fieldLists, static_cast<std::uint32_t>(fields.size()));
    for (const auto* field : fields) {
      Append32(fieldLists, static_cast<std::uint32_t>(field->start));
      Append32(fieldLists, static_cast<std::uint32_t>(field->count));
      Append32(fieldLists, 0);
      // Taken before the text is appended, so it is where this description will start.
      Append32(fieldLists, static_cast<std::uint32_t>(texts.size()));
      texts.insert(texts.end(), field->description.begin(), field->description.end());
      texts.push_back(0);
    }
  }

  std::vector<std::uint8_t> out(kIndexOffset, 0);
  std::memcpy(out.data(), kSignature, sizeof kSignature);
  // The index takes 300 * 68 = 20400 bytes, so the field lists start at 20464. Both sums rely on
  // the areas being appended below in the same order.
  const auto fieldListOffset = static_cast<std::uint32_t>(kIndexOffset + index.size());
  const auto textOffset = static_cast<std::uint32_t>(fieldListOffset + fieldLists.size());
  Put32(out, kIndexOffsetField, kIndexOffset);
  Put32(out, kFieldAreaField, fieldListOffset);
  Put32(out, kTextAreaField, textOffset);
  out.insert(out.end(), index.begin(), index.end());
  out.insert(out.end(), fieldLists.begin(), fieldLists.end());
  out.insert(out.end(), texts.begin(), texts.end());
  return out;
}

}  // namespace jqx::data
