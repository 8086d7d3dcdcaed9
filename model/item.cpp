/*
 * Implements the parameter record and the translation between its text value and gateway codes.
 * Values stay text throughout: SelectByCode turns a code into text, and ItemCode turns text back
 * into a code. Both consult the baud table, because the codes of serial speeds do not follow their
 * position in a choice list.
 */
#include "model/item.h"

#include <array>
#include <utility>

#include "model/decimal.h"

namespace jqx {
namespace {

// Gateway encoding of serial speeds. Code 9 is unused; "4800" is 10.
constexpr std::array<std::pair<const char*, int>, 10> kBaudCodes = {{
    {"300", 0},
    {"600", 1},
    {"1200", 2},
    {"2400", 3},
    {"9600", 4},
    {"19200", 5},
    {"38400", 6},
    {"57600", 7},
    {"115200", 8},
    {"4800", 10},
}};

const char* BaudTextOf(int code) {
  for (const auto& [text, baudCode] : kBaudCodes) {
    if (baudCode == code) return text;
  }
  return nullptr;
}

}  // namespace

void CVelaItem::Init(const std::string& name, const std::string& ref, const std::string& currentVal,
                     int state, int enable) {
  Name = name;
  Ref = ref;
  CurrentVal = currentVal;
  State = state;
  Enable = enable;
  // The saved copies start equal to the live values, so Restore right after Init changes nothing.
  SavedVal = CurrentVal;
  SavedState = State;
  SavedEnable = Enable;
}

int CVelaItem::GetCurIndex() const {
  for (std::size_t i = 0; i < Combo.size(); ++i) {
    if (Combo[i] == CurrentVal) return static_cast<int>(i);
  }
  return -1;
}

void CVelaItem::SelectByCode(int code) {
  if (code == 10 && Combo.size() >= 10) {
    CurrentVal = "4800";
  } else if (code >= 0 && static_cast<std::size_t>(code) < Combo.size()) {
    CurrentVal = Combo[static_cast<std::size_t>(code)];
  } else {
    return;
  }
  // Baud-rate lists are ordered by speed, not by code: map the code itself.
  if (BaudCodeOf(CurrentVal) >= 0) {
    // With choices ordered by speed, code 4 first picks the fifth entry, "4800". That is a baud
    // text, so the table is asked for code 4 and the value becomes "9600". A code without a text
    // keeps the choice already picked.
    if (const char* text = BaudTextOf(code)) CurrentVal = text;
  }
}

// Meant for parameters only: a byte entry keeps its swap flag in SavedEnable and its entry count
// in SavedVal, and restoring it would copy those over the in-use flag and the length.
void CVelaItem::Restore() {
  CurrentVal = SavedVal;
  State = SavedState;
  Enable = SavedEnable;
}

void CVelaItem::SwapWith(CVelaItem& other) {
  std::swap(Combo, other.Combo);
  std::swap(Ref, other.Ref);
  std::swap(Name, other.Name);
  std::swap(CurrentVal, other.CurrentVal);
  std::swap(State, other.State);
  std::swap(Enable, other.Enable);
  std::swap(SavedVal, other.SavedVal);
  std::swap(SavedState, other.SavedState);
  std::swap(SavedEnable, other.SavedEnable);
}

CVelaItem* NewItem() {
  return Register<CVelaItem>();
}

int BaudCodeOf(const std::string& text) {
  for (const auto& [baudText, code] : kBaudCodes) {
    if (text == baudText) return code;
  }
  return -1;
}

int ItemCode(const CVelaItem* item) {
  if (!item) return -1;
  // The baud table comes first: "9600" gives 4 wherever it stands in the choices, while "Enable"
  // in {"Disable", "Enable"} gives its position, 1.
  const int baud = BaudCodeOf(item->CurrentVal);
  return baud >= 0 ? baud : item->GetCurIndex();
}

int ItemInt(const CVelaItem* item) {
  return item ? ToInt(item->CurrentVal) : -1;
}

}  // namespace jqx
