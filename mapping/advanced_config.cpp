/*
 * Moves a command's per-field receive mapping between its byte entries and the catalogue's
 * response-field records, which serve as the working table. PrepareAdvancedConfig loads the
 * entries into the records, the editor changes them there, and StoreAdvancedConfig writes them
 * back through RebuildByteEntries or DiscardAdvancedConfig drops them. SwitchToAdvanced goes
 * straight from a default selection to the rebuild. The records belong to a HART number, not to a
 * command, so a session must be stored or discarded before another command with the same number is
 * prepared.
 */
#include "mapping/advanced_config.h"

#include <vector>

#include "catalogue/catalogue.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/result_codes.h"
#include "model/user_prompt.h"

namespace jqx {
namespace {

// Shared by the whole program, not kept per command. RebuildByteEntries reads it when the
// selection is empty, to choose the first entry's length.
bool gFieldRemoved = false;

void SetItem(CVelaCommand& command, int position, const std::string& value) {
  command.GetItem(position)->CurrentVal = value;
}

// Reads the first entry without checking that it exists; callers rule out a command that is too
// short beforehand.
int FirstEntryLength(const CVelaCommand& command) {
  return ToInt(ConstByteEntry(*command.GetItem(kPosFirstByteEntry)).Length());
}

std::vector<int> SelectedRecords(const HartCatalogue& catalogue, int hartNumber) {
  std::vector<int> records;
  for (int r = 0; r < kRecordsPerCommand; ++r) {
    if (catalogue.Record(hartNumber, r).selected) records.push_back(r);
  }
  return records;
}

// The same count goes into each entry of a rebuild, so any of them tells how many were written
// together.
void WriteEntry(CVelaCommand& command, int position, const FieldRecord& record, int count) {
  ByteEntry entry(*command.GetItem(position));
  entry.SetInUse(1);
  entry.SetSwap(record.swap);
  entry.SetOffset(ToText(record.startByte));
  entry.SetLength(ToText(record.byteCount));
  entry.SetAddress(ToText(record.address));
  entry.SetEnableCount(ToText(count));
}

void ClearSelection(HartCatalogue& catalogue, int hartNumber) {
  for (int r = 0; r < kRecordsPerCommand; ++r) catalogue.Record(hartNumber, r).selected = 0;
}

// The record of a catalogue field (or "Command Status") at exactly this
// byte range; -1 when the catalogue lists none.
int KnownRecord(const HartCatalogue& catalogue, int hartNumber, int start, int length) {
  const auto matches = [&](int r) {
    const FieldRecord& record = catalogue.Record(hartNumber, r);
    return record.startByte == start && record.byteCount == length;
  };
  if (matches(kCommandStatusRecord)) return kCommandStatusRecord;
  for (int r = 0; r < catalogue.FieldCount(hartNumber); ++r) {
    if (matches(r)) return r;
  }
  return -1;
}

// A free record past the catalogue's fields that takes an entry the
// catalogue does not know, with its own byte range; -1 when all are taken.
int FreeSpareRecord(HartCatalogue& catalogue, int hartNumber) {
  for (int r = catalogue.FieldCount(hartNumber); r < kRecordsPerCommand; ++r) {
    if (r != kCommandStatusRecord && catalogue.Record(hartNumber, r).byteCount == 0) return r;
  }
  return -1;
}

// Resets the whole record and not just its mark: a byte range left behind would make
// FreeSpareRecord treat it as taken.
void ReleaseSpareRecords(HartCatalogue& catalogue, int hartNumber) {
  for (int r = catalogue.FieldCount(hartNumber); r < kRecordsPerCommand; ++r) {
    if (r != kCommandStatusRecord) catalogue.Record(hartNumber, r) = FieldRecord{};
  }
}

int Refuse(int fields, int capacity) {
  UserPrompt().ShowMessage(TooManyFieldsMessage(fields, capacity));
  return kResultOutOfRange;
}

}  // namespace

bool FieldRemovedEver() {
  return gFieldRemoved;
}
void NoteFieldRemoved() {
  gFieldRemoved = true;
}
void ResetFieldRemoved() {
  gFieldRemoved = false;
}

// A command that ends before the first byte entry gives 0, not a negative number: 12 items give 0,
// 18 items give 3.
int EntryCapacity(const CVelaCommand& command) {
  return std::max(0, command.GetItemCount() - kPosFirstByteEntry);
}

std::string TooManyFieldsMessage(int fields, int capacity) {
  return "The selection has " + ToText(fields) + " fields; this command has room for " +
         ToText(capacity) + ".";
}

void ApplyDefaultSelection(HartCatalogue& catalogue, int hartNumber, int receiveLength,
                           int firstEntryLength) {
  ClearSelection(catalogue, hartNumber);
  const int fields = catalogue.FieldCount(hartNumber);
  if (receiveLength == 0) {
    // A first entry length other than 0 keeps the loop from running, so the selection stays empty.
    for (int k = 0; k < fields && firstEntryLength == 0; ++k) {
      FieldRecord& record = catalogue.Record(hartNumber, k);
      if (record.byteCount == 4) record.selected = record.swap = 1;
    }
  } else {
    // With a length of 1 nothing is selected: the status is left out here, and the total below
    // already starts past 1.
    catalogue.Record(hartNumber, kCommandStatusRecord).selected = receiveLength > 1 ? 1 : 0;
    long long total = kCommandStatusLength;
    for (int k = 0; k < fields; ++k) {
      FieldRecord& record = catalogue.Record(hartNumber, k);
      // The total also grows for a field that does not fit, so nothing after it is selected,
      // however short. With a receive length of 6 and fields of 1, 4 and 1 bytes, the totals are
      // 3, 7 and 8, and just the first field is taken.
      total += record.byteCount;
      if (total <= receiveLength) record.selected = 1;
    }
  }
  catalogue.MappedBlockCount(hartNumber) =
      static_cast<int>(SelectedRecords(catalogue, hartNumber).size());
}

int SwitchToAdvanced(CVelaCommand& command, HartCatalogue& catalogue) {
  // Must come before FirstEntryLength, which needs the first entry to be there.
  if (command.GetItemCount() <= kPosFirstByteEntry) return Refuse(1, 0);
  const int hartNumber = command.HartNumber();
  ApplyDefaultSelection(catalogue, hartNumber, command.GetItemInt(kPosReceiveBytes),
                        FirstEntryLength(command));
  const int selected = catalogue.MappedBlockCount(hartNumber);
  // Checked before the first SetItem, so a refusal leaves the command as it was. The marks are
  // taken back so that they don't linger in the table.
  if (selected > EntryCapacity(command)) {
    ClearSelection(catalogue, hartNumber);
    return Refuse(selected, EntryCapacity(command));
  }
  // The selection is known to fit by now, so the rebuild at the end cannot refuse and leave the
  // command half changed. The old receive length has been used for the selection and can be
  // overwritten.
  SetItem(command, kPosConfigMode, "Advanced");
  SetItem(command, kPosReceiveBytes, "0");
  SetItem(command, kPosReceiveAddress, "0");
  return RebuildByteEntries(command, catalogue);
}

// A byte count above 0 is what tells a spare record in use from a free one. The upper bound is
// tested before Record is asked for the index.
bool IsSpareRecord(const HartCatalogue& catalogue, int hartNumber, int record) {
  return record >= catalogue.FieldCount(hartNumber) && record != kCommandStatusRecord &&
         record < kRecordsPerCommand && catalogue.Record(hartNumber, record).byteCount > 0;
}

// Leaves MappedBlockCount alone. The editor's Relist sets it, and RebuildByteEntries relies on it,
// so the editor must be opened between preparing and storing.
AdvancedSession PrepareAdvancedConfig(const CVelaCommand& command, HartCatalogue& catalogue) {
  AdvancedSession session;
  session.hartNumber = command.HartNumber();
  session.capacity = EntryCapacity(command);
  if (session.capacity == 0) return session;
  session.previousFirstLength = FirstEntryLength(command);
  session.previousReceiveLength = command.GetItemInt(kPosReceiveBytes);
  ClearSelection(catalogue, session.hartNumber);
  ReleaseSpareRecords(catalogue, session.hartNumber);
  const int count = command.ByteEntryCount();
  for (int k = 0; k < count; ++k) {
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    if (entry.InUse() != 1) continue;
    const int start = ToInt(entry.Offset());
    const int length = ToInt(entry.Length());
    int found = KnownRecord(catalogue, session.hartNumber, start, length);
    if (found < 0) {
      // Kept with its own byte range, never taken for another field.
      found = FreeSpareRecord(catalogue, session.hartNumber);
      if (found < 0) {
        ++session.entriesNotShown;
        continue;
      }
      // Storing the length also claims the record: FreeSpareRecord passes over it for the next
      // unlisted entry.
      catalogue.Record(session.hartNumber, found).startByte = start;
      catalogue.Record(session.hartNumber, found).byteCount = length;
    }
    FieldRecord& record = catalogue.Record(session.hartNumber, found);
    record.selected = 1;
    record.swap = entry.Swap();
    record.address = ToInt(entry.Address());
  }
  // The command stays as it is until StoreAdvancedConfig stores the
  // window's result, so Cancel or a refused rebuild changes nothing.
  return session;
}

void DiscardAdvancedConfig(const CVelaCommand& command, HartCatalogue& catalogue) {
  ClearSelection(catalogue, command.HartNumber());
  ReleaseSpareRecords(catalogue, command.HartNumber());
}

// The receive block is zeroed after a successful rebuild, so a refused one leaves the command with
// its old block. The table is cleared last because the rebuild still needs the marks and the byte
// ranges of the spare records.
int StoreAdvancedConfig(CVelaCommand& command, HartCatalogue& catalogue) {
  const int result = RebuildByteEntries(command, catalogue);
  if (result == kResultOk) {
    SetItem(command, kPosReceiveBytes, "0");
    SetItem(command, kPosReceiveAddress, "0");
  }
  DiscardAdvancedConfig(command, catalogue);
  return result;
}

int RebuildByteEntries(CVelaCommand& command, HartCatalogue& catalogue) {
  const int hartNumber = command.HartNumber();
  // Collected before writing, since the loop below clears the marks as it goes.
  const std::vector<int> selected = SelectedRecords(catalogue, hartNumber);
  const int count =
      std::min<int>(catalogue.MappedBlockCount(hartNumber), static_cast<int>(selected.size()));
  if (count > EntryCapacity(command)) return Refuse(count, EntryCapacity(command));
  if (count <= 0) {
    ByteEntry first(*command.GetItem(kPosFirstByteEntry));
    // A length already stored is kept. A 1 written after a removal matters the next time: with a
    // receive length of 0, ApplyDefaultSelection and AdvancedEditor::Open pick the 4-byte fields
    // again when this length is 0, and leave the selection empty when it is not.
    if (ToInt(first.Length()) == 0) first.SetLength(FieldRemovedEver() ? "1" : "0");
    first.SetEnableCount("0");
    return kResultOk;
  }
  int position = kPosFirstByteEntry;
  FieldRecord& status = catalogue.Record(hartNumber, kCommandStatusRecord);
  // The status takes the first entry position wherever its record stands in the table; the loop
  // below skips it for that reason.
  if (status.selected) {
    WriteEntry(command, position++, status, count);
    status.selected = status.address = 0;
  }
  for (int record : selected) {
    if (record == kCommandStatusRecord) continue;
    // MappedBlockCount can be lower than the number of marks. With three marks and a count of 2,
    // two entries are written and the third record keeps its mark.
    if (position >= kPosFirstByteEntry + count) break;
    FieldRecord& field = catalogue.Record(hartNumber, record);
    WriteEntry(command, position++, field, count);
    field.selected = field.address = 0;
  }
  return kResultOk;
}

}  // namespace jqx
