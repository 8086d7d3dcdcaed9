/*
 * Edits the selection of mapped response fields directly in the catalogue's records and keeps two
 * lists of display text beside them. Open must run first; it chooses the starting selection and
 * fills both lists through Relist. Add and Remove change a mark and list everything again, so row
 * and list indexes obtained earlier no longer hold, while CommitAddress and ChooseSwap update the
 * record and its row in place. The command itself is not touched: the marks and MappedBlockCount
 * stay in the catalogue for RebuildByteEntries.
 */
#include "mapping/advanced_editor.h"

#include <algorithm>

#include "catalogue/catalogue.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

// The last address below kReceiveAreaEnd, which is 1600.
constexpr int kLastReceiveAddress = 1599;
constexpr int kSwappableLength = 4;

}  // namespace

const std::vector<std::string>& AdvancedEditor::Titles() {
  static const std::vector<std::string> kTitles = {"Bytes", "Memory Address",
                                                   "Modbus register address", "Byte swap"};
  return kTitles;
}

// The session is copied, but the catalogue is held by reference and must outlive the editor.
AdvancedEditor::AdvancedEditor(HartCatalogue& catalogue, const AdvancedSession& session)
    : catalogue_(catalogue), session_(session) {}

FieldRecord& AdvancedEditor::Record(int record) {
  return catalogue_.Record(session_.hartNumber, record);
}

std::string AdvancedEditor::LabelOf(int record) const {
  if (record == kCommandStatusRecord) return kCommandStatusLabel;
  if (IsSpareRecord(catalogue_, session_.hartNumber, record)) {
    const FieldRecord& field = catalogue_.Record(session_.hartNumber, record);
    // The range shown includes its last byte, hence the minus 1: 3 bytes from byte 7 are labelled
    // "7-9", a single byte just "7".
    const int last = field.startByte + field.byteCount - 1;
    return field.byteCount == 1 ? ToText(field.startByte)
                                : ToText(field.startByte) + "-" + ToText(last);
  }
  return catalogue_.FieldLabel(session_.hartNumber, record);
}

// The register is half the byte address, rounded down, so 100 and 101 both show 50. Whether the
// swap can be edited is settled here: a 2-byte field stored as swapped stays editable after the
// swap is taken off, until the next Relist.
AdvancedEditor::Row AdvancedEditor::MakeRow(int record) {
  const FieldRecord& field = Record(record);
  const bool swappable = record != kCommandStatusRecord && field.byteCount == kSwappableLength;
  return {record,
          LabelOf(record),
          ToText(field.address),
          ToText(field.address / 2),
          field.swap ? kSwapText : kNoSwapText,
          swappable || field.swap != 0};
}

// The grid lists "Command Status" first when mapped, then the mapped fields
// in catalogue order, each with the address stored for it; the list holds
// everything else in the same order.
std::vector<int> AdvancedEditor::ListOrder() const {
  std::vector<int> order = {kCommandStatusRecord};
  for (int k = 0; k < catalogue_.FieldCount(session_.hartNumber); ++k) order.push_back(k);
  // Entries at byte ranges the catalogue does not list come last.
  for (int k = catalogue_.FieldCount(session_.hartNumber); k < kRecordsPerCommand; ++k) {
    if (IsSpareRecord(catalogue_, session_.hartNumber, k)) order.push_back(k);
  }
  return order;
}

void AdvancedEditor::Relist() {
  rows_.clear();
  unmapped_.clear();
  for (int record : ListOrder()) {
    if (Record(record).selected) {
      rows_.push_back(MakeRow(record));
    } else {
      const std::string text =
          record == kCommandStatusRecord ? kCommandStatusLabel : "Byte " + LabelOf(record);
      unmapped_.push_back({record, text});
    }
  }
  // RebuildByteEntries writes no more entries than this count, so it has to follow the rows after
  // each change; a count left too low would drop mapped fields.
  catalogue_.MappedBlockCount(session_.hartNumber) = MappedBlockCount();
}

// Stops at the capacity: with room for 2 entries and three 4-byte fields, the first two are
// mapped. "Command Status" is not selected here.
void AdvancedEditor::SelectFourByteFields() {
  const int fields = catalogue_.FieldCount(session_.hartNumber);
  int mapped = 0;
  for (int k = 0; k < fields && mapped < session_.capacity; ++k) {
    FieldRecord& field = Record(k);
    if (field.byteCount != kSwappableLength) continue;
    field.selected = field.swap = 1;
    ++mapped;
  }
}

// A default selection larger than the command's entry positions keeps the
// fields listed first, so that closing the window can store them.
void AdvancedEditor::KeepSelectionWithinCapacity() {
  int kept = 0;
  for (int record : ListOrder()) {
    FieldRecord& field = Record(record);
    if (!field.selected) continue;
    // With room for 3 entries, and the status and four fields selected, the status and the first
    // two fields stay.
    if (kept < session_.capacity) {
      ++kept;
    } else {
      field.selected = 0;
    }
  }
}

void AdvancedEditor::Open() {
  bool anySelected = false;
  // Marks loaded from the command's byte entries take precedence; a default is considered when
  // there are none.
  for (int r = 0; r < kRecordsPerCommand; ++r) anySelected = anySelected || Record(r).selected;
  if (!anySelected && session_.previousReceiveLength == 0) {
    // A first entry length other than 0 opens an empty grid. RebuildByteEntries leaves such a
    // length when the last field was removed, so the defaults don't come back uninvited.
    if (session_.previousFirstLength == 0) SelectFourByteFields();
  } else if (!anySelected) {
    ApplyDefaultSelection(catalogue_, session_.hartNumber, session_.previousReceiveLength,
                          session_.previousFirstLength);
    // Must come before Relist, which would otherwise publish a count above the capacity.
    KeepSelectionWithinCapacity();
    // The list shows 4-byte fields swapped; the records follow what it shows.
    for (int k = 0; k < catalogue_.FieldCount(session_.hartNumber); ++k) {
      FieldRecord& field = Record(k);
      if (field.selected && field.byteCount == kSwappableLength) field.swap = 1;
    }
  }
  Relist();
}

int AdvancedEditor::MappedBlockCount() const {
  return static_cast<int>(rows_.size());
}

// A row outside the grid throws from at(), whereas Add and Remove ignore a bad index.
std::string AdvancedEditor::Description(int row) const {
  const int record = rows_.at(static_cast<std::size_t>(row)).record;
  if (record == kCommandStatusRecord) return kCommandStatusDescription;
  if (IsSpareRecord(catalogue_, session_.hartNumber, record)) return kUnlistedFieldDescription;
  return catalogue_.FieldDescription(session_.hartNumber, record);
}

std::string AdvancedEditor::CommitAddress(int row, const std::string& text) {
  Row& cells = rows_.at(static_cast<std::size_t>(row));
  const int value = ToInt(text);
  if (value < 0 || value > kLastReceiveAddress) return ResultText(kResultOutOfRange);
  // The text must read exactly as ToText writes the number, so "007" is refused although its value
  // is in range. A refusal leaves both the row and the record as they were.
  if (text != ToText(value)) return ResultText(kResultIllegalChar);
  cells.address = text;
  cells.reg = ToText(value / 2);
  Record(cells.record).address = value;
  return {};
}

void AdvancedEditor::ChooseSwap(int row, const std::string& choice) {
  Row& cells = rows_.at(static_cast<std::size_t>(row));
  if (!cells.swapEditable) return;
  FieldRecord& field = Record(cells.record);
  // Any other text, including an empty choice, keeps the stored swap; the cell is then set again
  // from the record.
  if (choice == kSwapText || choice == kNoSwapText) field.swap = choice == kSwapText ? 1 : 0;
  cells.swap = field.swap ? kSwapText : kNoSwapText;
}

std::string AdvancedEditor::Add(int unmappedIndex) {
  if (unmappedIndex < 0 || unmappedIndex >= static_cast<int>(unmapped_.size())) return {};
  // One more than the present rows is reported: with 5 rows and room for 5, the message speaks of
  // 6 fields.
  if (MappedBlockCount() >= session_.capacity) {
    return TooManyFieldsMessage(MappedBlockCount() + 1, session_.capacity);
  }
  FieldRecord& field = Record(unmapped_[static_cast<std::size_t>(unmappedIndex)].record);
  // The address is not reset, so a field removed and added again in the same session keeps the one
  // it had.
  field.selected = 1;
  if (field.byteCount == kSwappableLength &&
      unmapped_[static_cast<std::size_t>(unmappedIndex)].record != kCommandStatusRecord) {
    field.swap = 1;
  }
  Relist();
  return {};
}

void AdvancedEditor::Remove(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  Record(rows_[static_cast<std::size_t>(row)].record).selected = 0;
  // Noted for the program run and not undone by cancelling or by adding the field back.
  NoteFieldRemoved();
  Relist();
}

}  // namespace jqx
