// The Item element of the configuration file, in parameter and byte-entry form.
#include <array>
#include <string_view>

#include "model/item.h"
#include "model/xml_util.h"
#include "model/xml_writer.h"

namespace jqx {
namespace {

// A byte entry keeps its offset in Name, so the element gets this fixed text as its value in place
// of the name. LoadByteXml does not read it.
constexpr const char* kByteEntryValue = "Advanced configuration data is saved";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}

// The item's first child whose Value is "Combo", given its first four
// children (the fields read already): the children after them are looked
// at only when none of those is it.
XmlElement ComboOf(const std::array<XmlElement, 4>& fields) {
  constexpr std::string_view kCombo = "Combo";
  for (const XmlElement field : fields) {
    if (ValueView(field) == kCombo) return field;
  }
  for (XmlElement child = NextSibling(fields.back()); child; child = NextSibling(child)) {
    if (ValueView(child) == kCombo) return child;
  }
  return {};
}

// Any flag other than 1 is written as "0", which matches loading, where only the exact text "1"
// counts as set.
std::string FlagText(int flag) {
  return flag == 1 ? "1" : "0";
}

}  // namespace

// The first four children are read back by position, so their order must stay as it is. The
// choices are found by the value "Combo" and are written only for items edited by choice.
void CVelaItem::SaveXml(XmlWriter& out) const {
  out.Open("Item", Name);
  out.Leaf("Ref", Ref);
  out.Leaf("CurrentVal", CurrentVal);
  out.Leaf("State", State);
  out.Leaf("Enable", Enable);
  if (State == kStateChoice) {
    out.Open("Combo", "Combo");
    for (const std::string& choice : Combo) out.Leaf("ComboIndex", choice);
    out.Close();
  }
  out.Close();
}

// Writes the byte-entry view of the same fields, in the order LoadByteXml reads them: in use,
// swap, address, offset, count, length.
void CVelaItem::SaveByteXml(XmlWriter& out) const {
  const ConstByteEntry entry(*this);
  out.Open("Item", kByteEntryValue);
  out.Leaf("Enable", FlagText(entry.InUse()));
  out.Leaf("Swap", FlagText(entry.Swap()));
  out.Leaf("Address", entry.Address());
  out.Leaf("Offset", entry.Offset());
  out.Leaf("EnableCount", entry.EnableCount());
  out.Leaf("Length", entry.Length());
  out.Close();
}

void CVelaItem::LoadXml(XmlElement element) {
  Name = ValueView(element);
  XmlElement ref = FirstChild(element);
  XmlElement value = NextSibling(ref);
  XmlElement state = NextSibling(value);
  XmlElement enable = NextSibling(state);
  // Reading stops at the first missing field.
  if (ref) Ref = ValueView(ref);
  if (value) CurrentVal = ValueView(value);
  // State and enable also set their saved copies, so Restore brings back the flags from the file.
  if (state) State = SavedState = ValueInt(state);
  if (enable) {
    Enable = SavedEnable = ValueInt(enable);
    XmlElement combo = ComboOf({ref, value, state, enable});
    for (XmlElement choice = FirstChild(combo); choice; choice = NextSibling(choice)) {
      // Choices are appended to those already present, so the item should be a new one, as it is
      // when the bus loads its list.
      Combo.emplace_back(ValueView(choice));
    }
  }
  // Brings the spelling in loaded texts to capitals: "Profibus DP" becomes "PROFIBUS DP". The
  // search is case-sensitive, so text already in capitals stays as it is.
  ReplaceAll(Ref, "Profibus", "PROFIBUS");
  ReplaceAll(CurrentVal, "Profibus", "PROFIBUS");
}

// Reads the fields strictly by position and returns at the first one missing. The fields before
// the gap are set and the later ones keep their earlier values, so a short element is not an
// error.
void CVelaItem::LoadByteXml(XmlElement element) {
  ByteEntry entry(*this);
  XmlElement field = FirstChild(element);
  if (!field) return;
  entry.SetInUse(ValueView(field) == "1" ? 1 : 0);
  if (!(field = NextSibling(field))) return;
  entry.SetSwap(ValueView(field) == "1" ? 1 : 0);
  if (!(field = NextSibling(field))) return;
  entry.SetAddress(ValueText(field));
  if (!(field = NextSibling(field))) return;
  entry.SetOffset(ValueText(field));
  if (!(field = NextSibling(field))) return;
  entry.SetEnableCount(ValueText(field));
  if (!(field = NextSibling(field))) return;
  entry.SetLength(ValueText(field));
}

}  // namespace jqx
