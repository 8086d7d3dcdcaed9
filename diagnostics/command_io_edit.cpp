// The write commands of command IO data: which rows can be edited, how a
// typed value is kept, and the Write device data frame.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "diagnostics/command_io.h"
#include "link/protocol.h"
#include "model/decimal.h"
#include "codec/hex_text.h"
#include "codec/packed_ascii.h"

namespace jqx {
namespace {

constexpr int kMaxAssembly = 16777215;
// The year byte holds year - 1900, so 2155 is the last year a date can carry.
constexpr int kLastYear = 2155;
constexpr const char* kIllegalChar = "Has Illegal char";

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
  if (!PackInto(UpperCase(value), bytes)) messages.push_back(kIllegalChar);
  return bytes;
}

const std::string& RowValue(const std::vector<ListRow>& rows, std::size_t row) {
  static const std::string kEmpty;
  return row < rows.size() ? rows[row].value : kEmpty;
}

Bytes Payload(int hartNumber, const std::vector<ListRow>& rows,
              std::vector<std::string>& messages) {
  switch (hartNumber) {
    case 6: {
      const int address = ToInt(RowValue(rows, 2)) & 0xFF;
      const int mode = ToInt(RowValue(rows, 3)) & 0xFF;
      if (mode > 1 || address > 15) return {0, 0};
      return {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(mode)};
    }
    case 11:
      return PackField(RowValue(rows, 11), 6, messages);
    case 17:
      return PackField(RowValue(rows, 2), 24, messages);
    case 18: {
      Bytes payload = PackField(RowValue(rows, 2), 6, messages);
      const Bytes descriptor = PackField(RowValue(rows, 3), 12, messages);
      payload.insert(payload.end(), descriptor.begin(), descriptor.end());
      const ParsedDate date = ParseDate(RowValue(rows, 4));
      payload.insert(payload.end(), {date.day, date.month, date.year});
      return payload;
    }
    case 19: {
      const int number = ToInt(RowValue(rows, 2)) & kMaxAssembly;
      return {static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 8),
              static_cast<std::uint8_t>(number)};
    }
    default:
      return {};
  }
}

}  // namespace

bool EditAllowed(int hartNumber) {
  return hartNumber == 6 || hartNumber == 11 || (hartNumber >= 17 && hartNumber <= 19);
}

bool RefreshAllowed(int hartNumber) {
  return hartNumber != 6 && (hartNumber < 17 || hartNumber > 19);
}

bool RowEditable(int hartNumber, int row) {
  if (row < 2 || !EditAllowed(hartNumber)) return false;
  return hartNumber != 11 || row == 11;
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
  const int day = std::min(ToInt(text.substr(0, 2)), 31);
  const int month = std::min(ToInt(text.substr(3, 2)), 12);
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

EditedValue CommitEditValue(int hartNumber, int row, const std::string& text) {
  EditedValue edited;
  if (!RowEditable(hartNumber, row)) return edited;
  std::string value;
  if (hartNumber == 6) {
    const int number = ToInt(text) & 0xFF;
    value = ToText(row == 2 ? std::min(number, 15) : std::min(number, 1));
  } else if (hartNumber == 17 && row == 2) {
    value = TrailingGroupRule(Padded(text, 72, 32));
  } else if (hartNumber == 18 && row == 3) {
    value = TrailingGroupRule(Padded(text, 47, 16));
  } else if (hartNumber == 18 && row == 4) {
    const ParsedDate date = ParseDate(text);
    if (!date.ok) {
      edited.message = "Date format error!";
      return edited;
    }
    value = date.text;
  } else if (hartNumber == 19 && row == 2) {
    value = ToText(std::clamp(ToInt(text), 0, kMaxAssembly));
  } else {
    value = text + std::string(8, ' ');
    if (value.size() > 8) value = TrailingGroupRule(value.substr(0, 8));
  }
  edited.ok = true;
  edited.text = UpperCase(value);
  return edited;
}

Bytes BuildDeviceWrite(int hartNumber, int commandIndex, const std::vector<ListRow>& rows,
                       std::vector<std::string>& messages) {
  Bytes payload = {0, static_cast<std::uint8_t>(commandIndex & 0xFF)};
  const Bytes data = Payload(hartNumber, rows, messages);
  payload.insert(payload.end(), data.begin(), data.end());
  return MakeFrame(kFrameWriteDeviceData, payload);
}

}  // namespace jqx
