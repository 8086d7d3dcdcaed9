// The layout of the HART command catalogue file, shared by its generator
// and its reader. All numbers are 32-bit little-endian.
//
// A 16-byte signature; at 16 the offset of the command index, at 24 the
// offset of the field-list area, at 32 the offset of the text area. The
// index has 300 entries of 68 bytes: the command's field-list offset (from
// the start of the field-list area, 0xFFFFFFFF for an absent command) and
// its zero-terminated name. A field list is a count followed by 16-byte
// records {start, count, flag, offset of the description in the text
// area}. Texts are zero-terminated.
#pragma once

#include <cstdint>

namespace jqx::catalogue_format {

inline constexpr char kSignature[16] = "marquell rvz904";
inline constexpr std::uint32_t kIndexOffsetField = 16;
inline constexpr std::uint32_t kFieldAreaField = 24;
inline constexpr std::uint32_t kTextAreaField = 32;
inline constexpr std::uint32_t kHeaderSize = 36;
inline constexpr std::uint32_t kIndexEntries = 300;
inline constexpr std::uint32_t kIndexEntrySize = 68;
inline constexpr std::uint32_t kFieldRecordSize = 16;
inline constexpr std::uint32_t kAbsent = 0xFFFFFFFF;

}  // namespace jqx::catalogue_format
