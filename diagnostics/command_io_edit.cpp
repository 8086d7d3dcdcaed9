// The write commands of command IO data: which rows can be edited, how a
// typed value is kept, and the Write device data frame.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "codec/conversion.h"
#include "codec/hex_text.h"
#include "codec/packed_ascii.h"
#include "diagnostics/command_io.h"
#include "link/protocol.h"
#include "model/decimal.h"

namespace jqx {

// The fields the write commands send, each found by its label in the rows
// shown (never by its row), in the order the frame carries them.
enum class WriteKind { kShortAddress, kCurrentMode, kTag, kPackedText, kDate, kAssembly };
struct WriteField {
  int hartNumber;
  const char* label;
  WriteKind kind;
  std::size_t bytes;
};
namespace {

constexpr int kMaxAssembly = 16777215;
// The year byte holds year - 1900, so 2155 is the last year a date can carry.
constexpr int kLastYear = 2155;

std::string Padded(const std::string& text, std::size_t spaces, std::size_t keep) {
  return (text + std::string(spaces, ' ')).substr(0, keep);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The packed ASCII of a value into exactly count bytes; all zero (with the
// message) when a character cannot be packed.
Bytes PackField(const std::string& value, std::size_t count, std::vector<std::string>& messages) {
  Bytes bytes(count, 0);
  if (!PackInto(UpperCase(value), bytes)) messages.push_back(kIllegalCharText);
  return bytes;
}

constexpr WriteField kWriteFields[] = {
    {6, "Short Addr", WriteKind::kShortAddress, 1},
    {6, "Current Mode", WriteKind::kCurrentMode, 1},
    {11, "Tag", WriteKind::kTag, 6},
    {17, "Message", WriteKind::kPackedText, 24},
    {18, "Tag", WriteKind::kTag, 6},
    {18, "Descriptor", WriteKind::kPackedText, 12},
    {18, "Date/day-month-year(xx-xx-xxxx)", WriteKind::kDate, 3},
    {19, "Final Assembly Number", WriteKind::kAssembly, 3},
};

const WriteField* WriteFieldOf(int hartNumber, const std::string& label) {
  for (const WriteField& field : kWriteFields) {
    if (field.hartNumber == hartNumber && label == field.label) return &field;
  }
  return nullptr;
}

// The value of the last row with the field's label (command 11 lists its
// tag after the identity fields).
std::string ValueOf(const std::vector<ListRow>& rows, const WriteField& field) {
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (row->item == field.label) return row->value;
  }
  return {};
}

Bytes Encode(const WriteField& field, const std::string& value,
             std::vector<std::string>& messages) {
  switch (field.kind) {
    case WriteKind::kShortAddress:
    case WriteKind::kCurrentMode:
      return {static_cast<std::uint8_t>(ToInt(value) & 0xFF)};
    case WriteKind::kTag:
    case WriteKind::kPackedText:
      return PackField(value, field.bytes, messages);
    case WriteKind::kDate: {
      const ParsedDate date = ParseDate(value);
      return {date.day, date.month, date.year};
    }
    case WriteKind::kAssembly: {
      const int number = ToInt(value) & kMaxAssembly;
      return {static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 8),
              static_cast<std::uint8_t>(number)};
    }
  }
  return {};
}

Bytes Payload(int hartNumber, const std::vector<ListRow>& rows,
              std::vector<std::string>& messages) {
  Bytes payload;
  for (const WriteField& field : kWriteFields) {
    if (field.hartNumber != hartNumber) continue;
    const Bytes bytes = Encode(field, ValueOf(rows, field), messages);
    payload.insert(payload.end(), bytes.begin(), bytes.end());
  }
  // A short address beyond 15 or a mode beyond 1 sends zeros.
  if (hartNumber == 6 && payload.size() == 2 && (payload[0] > 15 || payload[1] > 1)) {
    return {0, 0};
  }
  return payload;
}

// How a typed value is kept: numbers clamped, texts padded to the field's
// characters with trailing groups of four spaces shown as "????".
std::string KeptText(const WriteField& field, const std::string& text) {
  switch (field.kind) {
    case WriteKind::kShortAddress:
      return ToText(std::min(ToInt(text) & 0xFF, 15));
    case WriteKind::kCurrentMode:
      return ToText(std::min(ToInt(text) & 0xFF, 1));
    case WriteKind::kTag: {
      const std::string value = text + std::string(8, ' ');
      return value.size() > 8 ? TrailingGroupRule(value.substr(0, 8)) : value;
    }
    case WriteKind::kPackedText: {
      const std::size_t characters = field.bytes * 4 / 3;
      return TrailingGroupRule(Padded(text, characters, characters));
    }
    case WriteKind::kAssembly:
      return ToText(std::clamp(ToInt(text), 0, kMaxAssembly));
    case WriteKind::kDate:
      return ParseDate(text).text;
  }
  return {};
}

}  // namespace

bool EditAllowed(int hartNumber) {
  return hartNumber == 6 || hartNumber == 11 || (hartNumber >= 17 && hartNumber <= 19);
}

bool RefreshAllowed(int hartNumber) {
  return hartNumber != 6 && (hartNumber < 17 || hartNumber > 19);
}

std::string TrailingGroupRule(const std::string& text) {
  std::size_t spaces = 0;
  while (spaces < text.size() && text[text.size() - 1 - spaces] == ' ') ++spaces;
  const std::size_t groups = spaces / 4;
  std::string result = text.substr(0, text.size() - groups * 4);
  return result + std::string(groups * 4, '?');
}

ParsedDate ParseDate(const std::string& text) {
  ParsedDate date;
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return date;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
    if (!IsDigit(text[i])) return date;
  }
  const int day = std::clamp(ToInt(text.substr(0, 2)), 0, 31);
  const int month = std::clamp(ToInt(text.substr(3, 2)), 0, 12);
  const int year = std::clamp(ToInt(text.substr(6, 4)), 1900, kLastYear);
  char normal[16];
  std::snprintf(normal, sizeof normal, "%2.2d-%2.2d-%4.4d", day, month, year);
  date.ok = true;
  date.text = normal;
  date.day = static_cast<std::uint8_t>(day);
  date.month = static_cast<std::uint8_t>(month);
  date.year = static_cast<std::uint8_t>(year - 1900);
  return date;
}

CommandIoData::CommandIoData(int hartNumber, int commandIndex)
    : hartNumber_(hartNumber), commandIndex_(commandIndex) {}

const WriteField* CommandIoData::FieldAt(int row) const {
  if (row < 0 || row >= static_cast<int>(data_.rows.size())) return nullptr;
  return WriteFieldOf(hartNumber_, data_.rows[static_cast<std::size_t>(row)].item);
}

bool CommandIoData::RowEditable(int row) const {
  return FieldAt(row) != nullptr;
}

EditedValue CommandIoData::CommitEdit(int row, const std::string& text) {
  EditedValue edited;
  const WriteField* field = FieldAt(row);
  if (!field) return edited;
  if (field->kind == WriteKind::kDate && !ParseDate(text).ok) {
    edited.message = "Date format error!";
    return edited;
  }
  edited.ok = true;
  edited.text = UpperCase(KeptText(*field, text));
  data_.rows[static_cast<std::size_t>(row)].value = edited.text;
  typed_.insert(field);
  return edited;
}

void CommandIoData::Show(CommandData data) {
  data_ = std::move(data);
  typed_.clear();
}

// Nothing is written that the engineer did not give: a field neither typed
// nor read from the device, or one that cannot be packed, stops the write.
bool CommandIoData::WriteAllowed(std::vector<std::string>& messages) const {
  for (const WriteField& field : kWriteFields) {
    if (field.hartNumber != hartNumber_ || data_.fromDevice || typed_.count(&field) != 0) continue;
    messages.push_back(std::string(kFieldNotKnown) + field.label);
    return false;
  }
  return true;
}

Bytes CommandIoData::DeviceWrite(std::vector<std::string>& messages) const {
  if (!WriteAllowed(messages)) return {};
  Bytes payload = {0, static_cast<std::uint8_t>(commandIndex_ & 0xFF)};
  const Bytes data = Payload(hartNumber_, data_.rows, messages);
  if (!messages.empty()) return {};
  payload.insert(payload.end(), data.begin(), data.end());
  return MakeFrame(kFrameWriteDeviceData, payload);
}

}  // namespace jqx
