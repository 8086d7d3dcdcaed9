// Reading and decoding the response data of a configured command.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "codec/packed_ascii.h"
#include "diagnostics/command_io.h"
#include "link/protocol.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

// Caps the entries SelectionFor takes from one command, whatever count the command itself states.
constexpr int kMaxSelectedEntries = 40;
constexpr std::size_t kMaxReply = 1024;
// Two status bytes plus 32 data bytes. The furthest any field in FieldsOf reaches is data byte 23,
// so a record padded to this length covers every read in FieldRow.
constexpr std::size_t kLongestRecord = 2 + 32;

// Selects the branch of FieldRow that turns a field's bytes into text. kEmpty reads no bytes and
// gives a blank value.
enum class Kind {
  kByte,
  kU24,
  kFloat,
  kUnit,
  kManufacturer,
  kPacked,
  kDate,
  kAlarm,
  kTransfer,
  kProtect,
  kEmpty
};

// One decoded row: its label, where its bytes start among the data bytes,
// how many, and how they read.
struct Field {
  const char* label;
  // Counted from the first byte after the two status bytes, so first = 4 is byte 6 of the record.
  int first;
  // Only kPacked fields are read by this count; the other kinds read a fixed number of bytes.
  int count;
  Kind kind;
};

// Data byte 0 has no row, so the list starts at byte 1. FieldOfRecord relies on this order: record
// n is element n - 1, which a row inserted in the middle would break.
const std::vector<Field>& IdentityFields() {
  static const std::vector<Field> kFields = {{"Manufactory", 1, 1, Kind::kManufacturer},
                                             {"Device Type", 2, 1, Kind::kByte},
                                             {"Preamble Number", 3, 1, Kind::kByte},
                                             {"Hart Revision", 4, 1, Kind::kByte},
                                             {"Device Revision", 5, 1, Kind::kByte},
                                             {"Software Revision", 6, 1, Kind::kByte},
                                             {"Hardware Revision", 7, 1, Kind::kByte},
                                             {"Flags", 8, 1, Kind::kByte},
                                             {"Device ID", 9, 3, Kind::kU24}};
  return kFields;
}

// The fields each command shows after the two status rows.
std::vector<Field> FieldsOf(int hartNumber) {
  switch (hartNumber) {
    case 0:
    case 11:
      return IdentityFields();
    case 1:
      return {{"Primary Variable Units Code", 0, 1, Kind::kUnit},
              {"Primary Variable", 1, 4, Kind::kFloat}};
    case 2:
      return {{"Primary Variable Current", 0, 4, Kind::kFloat},
              {"Primary Variable Percent of Range", 4, 4, Kind::kFloat}};
    case 3:
      return {{"Primary Variable Current", 0, 4, Kind::kFloat},
              {"Primary Variable Units Code", 4, 1, Kind::kUnit},
              {"Primary Variable", 5, 4, Kind::kFloat},
              {"Secondary Variable Units", 9, 1, Kind::kUnit},
              {"Secondary Variable", 10, 4, Kind::kFloat},
              {"Tertiary Variable Units Code", 14, 1, Kind::kUnit},
              {"Tertiary Variable", 15, 4, Kind::kFloat},
              {"4th Variable Units Code", 19, 1, Kind::kUnit},
              {"4th Variable", 20, 4, Kind::kFloat}};
    case 6:
      // Command 6 has no values to show, but both rows must exist with these labels, because the
      // editing code finds its write fields by label.
      return {{"Short Addr", 0, 1, Kind::kEmpty}, {"Current Mode", 1, 1, Kind::kEmpty}};
    case 12:
    case 17:
      // Packed ASCII holds four characters in three bytes, so 24 bytes give 32 characters.
      return {{"Message", 0, 24, Kind::kPacked}};
    case 13:
    case 18:
      return {{"Tag", 0, 6, Kind::kPacked},
              {"Descriptor", 6, 12, Kind::kPacked},
              {"Date/day-month-year(xx-xx-xxxx)", 18, 3, Kind::kDate}};
    case 14:
      return {{"Transducer", 0, 3, Kind::kU24},
              {"EngineeringCode", 3, 1, Kind::kUnit},
              {"UperTransducer", 4, 4, Kind::kFloat},
              {"LowerTransducer", 8, 4, Kind::kFloat},
              {"MinSpan", 12, 4, Kind::kFloat}};
    case 15:
      return {{"PVAlarmCode", 0, 1, Kind::kAlarm},
              {"TransferFuncCode", 1, 1, Kind::kTransfer},
              {"PVUnit", 2, 1, Kind::kUnit},
              {"UperPVRang", 3, 4, Kind::kFloat},
              {"LowerPVRang", 7, 4, Kind::kFloat},
              {"PVDamp", 11, 4, Kind::kFloat},
              {"WriteProtectCode", 15, 1, Kind::kProtect},
              {"Manufactory", 16, 1, Kind::kByte},
              {"PVAnalogChannelFlg", 17, 1, Kind::kByte}};
    case 16:
    case 19:
      return {{"Final Assembly Number", 0, 3, Kind::kU24}};
    default:
      // An unlisted command has no fields, so the plain path shows just its status rows.
      return {};
  }
}

// The command whose record layout a command shows (17 to 19 show 12, 13, 16).
int RecordCommand(int hartNumber) {
  switch (hartNumber) {
    case 17:
      return 12;
    case 18:
      return 13;
    case 19:
      return 16;
    default:
      return hartNumber;
  }
}

// The bytes are big-endian, and swap exchanges the two 16-bit halves. 41 20 00 00 without swap and
// 00 00 41 20 with swap both give 0x41200000, shown as "10.000000".
std::string FloatValue(const std::uint8_t* b, bool swap) {
  const std::uint8_t ordered[4] = {swap ? b[2] : b[0], swap ? b[3] : b[1], swap ? b[0] : b[2],
                                   swap ? b[1] : b[3]};
  // The first byte is widened to unsigned before the shift, since a value of 0x80 or more shifted
  // by 24 would not fit a signed int.
  const std::uint32_t bits = static_cast<std::uint32_t>(ordered[0]) << 24 | ordered[1] << 16 |
                             ordered[2] << 8 | ordered[3];
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  // The longest finite float in %f form takes 47 characters with its sign, so 64 is enough.
  char text[64];
  std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
  return text;
}

// The third byte counts years from 1900: bytes 5, 3, 124 read "05-03-2024".
std::string DateText(const std::uint8_t* b) {
  char text[32];
  std::snprintf(text, sizeof text, "%2.2d-%2.2d-%4.4d", b[0], b[1], b[2] + 1900);
  return text;
}

// Appends rows and messages to the CommandData it was given. It keeps references to the record,
// the libraries and the output, so all three must outlive it.
class Decoder {
 public:
  Decoder(const std::vector<std::uint8_t>& record, const LookupLibraries& libraries,
          bool blankTexts, CommandData& out)
      : record_(record), libraries_(libraries), blankTexts_(blankTexts), out_(out) {}

  void StatusRows() {
    Add("Communication_Status", CommStatusText(record_[0]));
    // Expects the code as MapResponseCode returns it, not the raw byte from the device;
    // ParseRecord has already replaced it.
    Add("Response Code", ResponseCodeText(record_[1]));
  }

  // Does no bounds check of its own and relies on DecodeRecord padding the record first. The swap
  // flag matters to kFloat fields alone.
  void FieldRow(const Field& field, bool swap) {
    const std::uint8_t* b = record_.data() + 2 + field.first;
    switch (field.kind) {
      case Kind::kByte:
        return Add(field.label, ToText(b[0]));
      case Kind::kU24:
        return Add(field.label, ToText(b[0] << 16 | b[1] << 8 | b[2]));
      case Kind::kFloat:
        return Add(field.label, FloatValue(b, swap));
      case Kind::kUnit:
        return Add(field.label, Unit(b[0]));
      case Kind::kManufacturer:
        return Add(field.label, libraries_.ManufacturerName(b[0]));
      case Kind::kPacked:
        // blankTexts leaves packed texts and dates empty, because zero bytes would otherwise
        // appear as real values such as the date "00-00-1900". Numeric fields still show their
        // zeros.
        return Add(field.label,
                   blankTexts_ ? "" : UnpackBytes(b, static_cast<std::size_t>(field.count)));
      case Kind::kDate:
        return Add(field.label, blankTexts_ ? "" : DateText(b));
      case Kind::kAlarm:
        return Add(field.label, AlarmSelectionText(b[0]));
      case Kind::kTransfer:
        return Add(field.label, TransferFunctionText(b[0]));
      case Kind::kProtect:
        return Add(field.label, b[0] == 0 ? "no" : "yes");
      case Kind::kEmpty:
        return Add(field.label, "");
    }
  }

 private:
  void Add(const std::string& label, const std::string& value) {
    out_.rows.push_back({label, value, 0});
  }
  std::string Unit(int code) {
    const std::string text = libraries_.UnitText(code);
    // A failed lookup adds a message but does not stop decoding; the row is still added with an
    // empty value.
    if (text.empty()) out_.messages.push_back("Failed calling function in Morvane.dll!");
    return text;
  }

  const std::vector<std::uint8_t>& record_;
  const LookupLibraries& libraries_;
  bool blankTexts_;
  CommandData& out_;
};

// The field a catalogue record stands for: for commands 0 and 11 the field
// of data byte m (records 1 to 9), for the others the m-th field.
const Field* FieldOfRecord(int hartNumber, const std::vector<Field>& fields, int record) {
  // For commands 0 and 11, record 9 is element 8, the Device ID, and record 0 has no field. The
  // result points into fields, so it is valid only while that vector is unchanged.
  if (hartNumber == 0 || hartNumber == 11) {
    return record >= 1 && record <= 9 ? &fields[static_cast<std::size_t>(record - 1)] : nullptr;
  }
  return record >= 0 && record < static_cast<int>(fields.size())
             ? &fields[static_cast<std::size_t>(record)]
             : nullptr;
}

// Works in three passes: entries become catalogue records, the status rows are added if any entry
// asks for them, then the fields follow in the order selected. A field selected twice is shown
// twice.
void DecodeAdvanced(int hartNumber, const std::vector<Field>& fields, Decoder& decoder,
                    const ByteEntrySelection& selection, const HartCatalogue& catalogue) {
  std::vector<std::pair<int, int>> mapped;  // record, swap
  for (const auto& [offset, swap] : selection.entries) {
    const int record = catalogue.FindFieldByStart(hartNumber, offset);
    // An offset the catalogue does not know is dropped without a message.
    if (record >= 0) mapped.emplace_back(record, swap);
  }
  for (const auto& [record, swap] : mapped) {
    if (record == kCommandStatusRecord) {
      decoder.StatusRows();
      // Stopping at the first match keeps the status rows single, however many entries select
      // them.
      break;
    }
  }
  for (const auto& [record, swap] : mapped) {
    if (record == kCommandStatusRecord) continue;
    if (const Field* field = FieldOfRecord(hartNumber, fields, record)) {
      decoder.FieldRow(*field, swap == 1);
    }
  }
}

}  // namespace

// The mode is filled in even when the command has no byte entries; the entry list is filled only
// when the mode is 1.
ByteEntrySelection SelectionFor(const CVelaCommand& command) {
  ByteEntrySelection selection;
  selection.advanced = command.GetItemCode(kPosConfigMode);
  if (command.GetItemCount() <= kPosFirstByteEntry) return selection;
  // The enabled count is taken from the first byte entry and speaks for the whole list.
  selection.count = ToInt(ConstByteEntry(*command.GetItem(kPosFirstByteEntry)).EnableCount());
  if (selection.advanced != 1) return selection;
  // The stated count may exceed what the command holds, so the smallest of the three limits wins:
  // a count of 50 with 12 entries present reads 12.
  const int entries = std::min({selection.count, kMaxSelectedEntries, command.ByteEntryCount()});
  for (int k = 0; k < entries; ++k) {
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    selection.entries.emplace_back(ToInt(entry.Offset()), entry.Swap() ? 1 : 0);
  }
  return selection;
}

// Returns a record of exactly RecordSize bytes, zero wherever the data gave nothing. An unlisted
// command has size 0 and gives an empty record.
std::vector<std::uint8_t> ParseRecord(int hartNumber, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> record(static_cast<std::size_t>(RecordSize(hartNumber)), 0);
  if (data.empty() || record.empty()) return record;
  record[0] = data[0];
  // After a communication error the other bytes are not used, so only the status byte is kept and
  // the rest stay zero.
  if (data[0] != 0) return record;
  // Copies up to the shorter of the two: surplus data is dropped and missing bytes stay zero.
  for (std::size_t i = 1; i < data.size() && i < record.size(); ++i) record[i] = data[i];
  if (data.size() >= 2 && record.size() >= 2) {
    // Replaces the raw code by its text index: for command 1, 16 becomes 1, which ResponseCodeText
    // shows as "AccessRestrict".
    record[1] = static_cast<std::uint8_t>(MapResponseCode(hartNumber, data[1]));
  }
  return record;
}

CommandData DecodeRecord(int hartNumber, const std::vector<std::uint8_t>& record,
                         const ByteEntrySelection& selection, const HartCatalogue& catalogue,
                         const LookupLibraries& libraries, bool blankTexts) {
  CommandData out;
  out.shown = true;
  // Every field reads inside the record, whatever size it was given.
  std::vector<std::uint8_t> padded = record;
  // Only ever lengthens the record; one longer than kLongestRecord keeps its size.
  padded.resize(std::max(padded.size(), kLongestRecord), 0);
  Decoder decoder(padded, libraries, blankTexts, out);
  const std::vector<Field> fields = FieldsOf(hartNumber);
  if (selection.advanced == 1) {
    DecodeAdvanced(hartNumber, fields, decoder, selection, catalogue);
  } else {
    decoder.StatusRows();
    for (const Field& field : fields) decoder.FieldRow(field, false);
  }
  // The identity fields contain no tag, so this row gives the editor a place to type one. It comes
  // last in both modes.
  if (hartNumber == 11) out.rows.push_back({"Tag", "", 0});
  return out;
}

// A write command shows the device's current values, read from the read
// command that returns them; without one its fields start empty.
CommandRecord ReadCommandRecord(Link& link, int hartNumber, int readIndex) {
  CommandRecord record;
  if (readIndex < 0) return record;
  // Set before sending, so that a failed read (asked but not read) differs from having no command
  // to read from.
  record.asked = true;
  if (WriteFrame(link, MakeFrame(kFrameReadCommandData,
                                 {0, static_cast<std::uint8_t>(readIndex & 0xFF)})) != kResultOk) {
    return record;
  }
  const Bytes reply = ReadAvailable(link, kMaxReply);
  if (reply.empty()) return record;
  std::vector<std::uint8_t> data;
  // Byte 1 of the reply holds a length that counts two bytes more than the data, which starts at
  // byte 4. A length of 7 gives five data bytes, 4 to 8.
  const int length = reply.size() > 1 ? reply[1] : 0;
  // Signed arithmetic makes a length below 2 end the loop at once instead of wrapping. The second
  // test stops at the end of a reply shorter than it claims.
  for (int i = 0; i < length - 2 && 4 + static_cast<std::size_t>(i) < reply.size(); ++i) {
    data.push_back(reply[4 + static_cast<std::size_t>(i)]);
  }
  record.read = true;
  // Parsing uses the read command's number, since MapResponseCode has no codes for 17 to 19: a 16
  // maps to 1 under command 12 but would be undefined under 17.
  record.bytes = ParseRecord(RecordCommand(hartNumber), data);
  return record;
}

// Has three outcomes: zeros with blank texts when nothing was asked, no rows when the read failed,
// and decoded values when it succeeded.
CommandData DecodeCommandRecord(int hartNumber, const CommandRecord& record,
                                const ByteEntrySelection& selection, const HartCatalogue& catalogue,
                                const LookupLibraries& libraries) {
  if (!record.asked) {
    const auto size = static_cast<std::size_t>(RecordSize(RecordCommand(hartNumber)));
    return DecodeRecord(hartNumber, std::vector<std::uint8_t>(size, 0), selection, catalogue,
                        libraries, true);
  }
  if (!record.read) return {};
  CommandData read = DecodeRecord(hartNumber, record.bytes, selection, catalogue, libraries, false);
  // Lets WriteAllowed accept fields the user has not typed, since their values are known from the
  // device.
  read.fromDevice = true;
  return read;
}

// Command 17 gets the index of the node's command 12, for example. The -1 for a node without one
// makes ReadCommandRecord skip the read.
int ReadIndexFor(const CVelaNode& node, const CVelaCommand& command) {
  const int layout = RecordCommand(command.HartNumber());
  if (layout == command.HartNumber()) return command.CommandIndex();
  const CVelaCommand* source = node.FindCommand(layout);
  return source ? source->CommandIndex() : -1;
}

}  // namespace jqx
