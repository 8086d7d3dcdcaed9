/*
 * Loads a binary table of command fields into memory and answers look-ups by command number.
 * LoadCatalogue locates the file and shows a failure to the user; LoadCatalogueFrom reads the
 * bytes and passes them to Parse, which follows offsets from the header to an index, then to each
 * command's field list and each field's text. The look-ups share blocks_, one entry per command.
 * Record and MappedBlockCount clamp numbers out of range, while the others answer 0, -1 or an
 * empty text.
 */
#include "catalogue/catalogue.h"

#include <algorithm>
#include <cstring>

#include "catalogue/program_files.h"
#include "data/catalogue_format.h"
#include "model/command.h"
#include "model/user_prompt.h"

namespace jqx {
namespace {

using namespace catalogue_format;

constexpr std::size_t kMaxDescription = 999;

// Bounds-checked little-endian reads over the file's bytes.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool Fits(std::uint64_t offset, std::uint64_t length) const {
    // Comparing with the bytes left, not with offset + length, keeps a huge length from wrapping:
    // of 100 bytes, offset 90 leaves 10, so length 20 fails.
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }
  // Checks no bounds itself, so callers call Fits first. Bytes 10 02 00 00 (hex) give 0x0210, 528.
  std::uint32_t U32(std::uint64_t offset) const {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes_[offset + static_cast<unsigned>(i)];
    return value;
  }
  // The zero-terminated text at offset; false when it runs past the end.
  bool Text(std::uint64_t offset, std::string& text) const {
    if (!Fits(offset, 1)) return false;
    const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(offset);
    const auto end = std::find(begin, bytes_.end(), 0);
    if (end == bytes_.end()) return false;
    text.assign(begin, end);
    // Longer texts are cut, not rejected; only a missing terminator fails.
    if (text.size() > kMaxDescription) text.resize(kMaxDescription);
    return true;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
};

}  // namespace

int HartCatalogue::ClampCommand(int command) {
  return std::clamp(command, 0, kCatalogueCommands - 1);
}

bool HartCatalogue::Parse(const std::vector<std::uint8_t>& bytes) {
  const Reader reader(bytes);
  // The size test comes first so that memcmp never reads past a short file.
  if (!reader.Fits(0, kHeaderSize) || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0)
    return false;
  const std::uint64_t index = reader.U32(kIndexOffsetField);
  const std::uint64_t fieldArea = reader.U32(kFieldAreaField);
  const std::uint64_t textArea = reader.U32(kTextAreaField);
  if (!reader.Fits(index, std::uint64_t{kIndexEntries} * kIndexEntrySize)) return false;

  // Filled apart from blocks_, so a file rejected halfway leaves the loaded catalogue as it was.
  std::vector<Block> blocks(kCatalogueCommands);
  for (int n = 0; n < kCatalogueCommands; ++n) {
    const std::uint32_t listOffset =
        reader.U32(index + static_cast<std::uint64_t>(n) * kIndexEntrySize);
    // An absent command keeps its default block, with no labels or descriptions.
    if (listOffset == kAbsent) continue;
    const std::uint64_t list = fieldArea + listOffset;
    if (!reader.Fits(list, 4)) return false;
    const std::uint64_t count = reader.U32(list);
    // The whole stored count must fit in the file, even though the next lines keep at most
    // kMaxCatalogueFields. The 64-bit product of a 32-bit count cannot wrap.
    if (!reader.Fits(list + 4, count * kFieldRecordSize)) return false;
    Block& block = blocks[static_cast<std::size_t>(n)];
    block.fieldCount = static_cast<int>(std::min<std::uint64_t>(count, kMaxCatalogueFields));
    block.labels.resize(static_cast<std::size_t>(block.fieldCount));
    block.descriptions.resize(static_cast<std::size_t>(block.fieldCount));
    for (int k = 0; k < block.fieldCount; ++k) {
      const std::uint64_t field = list + 4 + static_cast<std::uint64_t>(k) * kFieldRecordSize;
      const std::uint32_t start = reader.U32(field);
      const std::uint32_t length = reader.U32(field + 4);
      FieldRecord& record = block.records[static_cast<std::size_t>(k)];
      record.startByte = static_cast<int>(start);
      record.byteCount = static_cast<int>(length);
      block.labels[static_cast<std::size_t>(k)] = ByteRangeText(record.startByte, record.byteCount);
      if (!reader.Text(textArea + reader.U32(field + 12),
                       block.descriptions[static_cast<std::size_t>(k)])) {
        return false;
      }
    }
  }
  blocks_ = std::move(blocks);
  // The new blocks replaced the old records, so the command status record must be written again.
  ResetCommandStatus();
  return true;
}

int HartCatalogue::FieldCount(int command) const {
  return ValidCommand(command) ? blocks_[static_cast<std::size_t>(command)].fieldCount : 0;
}

// Clamping means a bad number yields the nearest record, and a write through the reference changes
// that one. Parse replaces the blocks, so don't hold the reference across a load.
FieldRecord& HartCatalogue::Record(int command, int record) {
  return blocks_[static_cast<std::size_t>(ClampCommand(command))]
      .records[static_cast<std::size_t>(std::clamp(record, 0, kRecordsPerCommand - 1))];
}

const FieldRecord& HartCatalogue::Record(int command, int record) const {
  return const_cast<HartCatalogue*>(this)->Record(command, record);
}

const std::string& HartCatalogue::FieldLabel(int command, int field) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string kEmpty;
  if (!ValidCommand(command) || field < 0) return kEmpty;
  const std::vector<std::string>& labels = blocks_[static_cast<std::size_t>(command)].labels;
  return static_cast<std::size_t>(field) < labels.size() ? labels[static_cast<std::size_t>(field)]
                                                         : kEmpty;
}

const std::string& HartCatalogue::FieldDescription(int command, int field) const {
  static const std::string kEmpty;
  if (!ValidCommand(command) || field < 0) return kEmpty;
  const std::vector<std::string>& texts = blocks_[static_cast<std::size_t>(command)].descriptions;
  return static_cast<std::size_t>(field) < texts.size() ? texts[static_cast<std::size_t>(field)]
                                                        : kEmpty;
}

int HartCatalogue::FindFieldByStart(int command, int start) const {
  if (!ValidCommand(command)) return -1;
  const auto& records = blocks_[static_cast<std::size_t>(command)].records;
  // Searches every record slot, not just the first FieldCount, so the command status record can be
  // found too; the lowest match wins.
  for (int r = 0; r < kRecordsPerCommand; ++r) {
    if (records[static_cast<std::size_t>(r)].startByte == start) return r;
  }
  return -1;
}

int& HartCatalogue::MappedBlockCount(int command) {
  return blocks_[static_cast<std::size_t>(ClampCommand(command))].mappedBlocks;
}

void HartCatalogue::ResetCommandStatus() {
  for (Block& block : blocks_) {
    block.records[kCommandStatusRecord] = {0, 0, kCommandStatusStart, kCommandStatusLength, 0};
  }
}

HartCatalogue& TheCatalogue() {
  static HartCatalogue catalogue;
  return catalogue;
}

void ResetCatalogue() {
  // Assigns into the same object, so references to the catalogue itself stay valid.
  TheCatalogue() = HartCatalogue();
}

const char* LoadCatalogueFrom(const std::string& path, HartCatalogue& catalogue) {
  std::vector<std::uint8_t> bytes;
  if (path.empty() || !ReadBinaryFile(path, bytes)) return kCatalogueOpenFailed;
  return catalogue.Parse(bytes) ? nullptr : kCatalogueBadForm;
}

int LoadCatalogue() {
  // A non-null message means failure, so this branch returns 0 and success returns 1.
  if (const char* message = LoadCatalogueFrom(FindDataFile(kCatalogueFileName), TheCatalogue())) {
    UserPrompt().ShowMessage(message);
    return 0;
  }
  return 1;
}

}  // namespace jqx
