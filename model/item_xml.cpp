// The Item element of the configuration file, in parameter and byte-entry form.
#include <tinyxml.h>

#include "model/item.h"
#include "model/xml_util.h"

namespace jqx {
namespace {

constexpr const char* kByteEntryValue = "Advanced configuration data is saved";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}

std::string FlagText(int flag) {
  return flag == 1 ? "1" : "0";
}

}  // namespace

void CVelaItem::SaveXml(TiXmlElement* parent) const {
  TiXmlElement* item = AppendValueElement(parent, "Item", Name);
  AppendValueElement(item, "Ref", Ref);
  AppendValueElement(item, "CurrentVal", CurrentVal);
  AppendValueElement(item, "State", State);
  AppendValueElement(item, "Enable", Enable);
  if (State != kStateChoice) return;
  TiXmlElement* combo = AppendValueElement(item, "Combo", "Combo");
  for (const std::string& choice : Combo) AppendValueElement(combo, "ComboIndex", choice);
}

void CVelaItem::SaveByteXml(TiXmlElement* parent) const {
  const ConstByteEntry entry(*this);
  TiXmlElement* item = AppendValueElement(parent, "Item", kByteEntryValue);
  AppendValueElement(item, "Enable", FlagText(entry.InUse()));
  AppendValueElement(item, "Swap", FlagText(entry.Swap()));
  AppendValueElement(item, "Address", entry.Address());
  AppendValueElement(item, "Offset", entry.Offset());
  AppendValueElement(item, "EnableCount", entry.EnableCount());
  AppendValueElement(item, "Length", entry.Length());
}

void CVelaItem::LoadXml(const TiXmlElement* element) {
  Name = ValueText(element);
  const TiXmlElement* ref = FirstChild(element);
  const TiXmlElement* value = NextSibling(ref);
  const TiXmlElement* state = NextSibling(value);
  const TiXmlElement* enable = NextSibling(state);
  // Reading stops at the first missing field.
  if (ref) Ref = ValueText(ref);
  if (value) CurrentVal = ValueText(value);
  if (state) State = SavedState = ValueInt(state);
  if (enable) {
    Enable = SavedEnable = ValueInt(enable);
    const TiXmlElement* combo = FindChildByValue(element, "Combo");
    for (const TiXmlElement* choice = FirstChild(combo); choice; choice = NextSibling(choice)) {
      Combo.push_back(ValueText(choice));
    }
  }
  ReplaceAll(Ref, "Profibus", "PROFIBUS");
  ReplaceAll(CurrentVal, "Profibus", "PROFIBUS");
}

void CVelaItem::LoadByteXml(const TiXmlElement* element) {
  ByteEntry entry(*this);
  const TiXmlElement* field = FirstChild(element);
  if (!field) return;
  entry.SetInUse(ValueText(field) == "1" ? 1 : 0);
  if (!(field = NextSibling(field))) return;
  entry.SetSwap(ValueText(field) == "1" ? 1 : 0);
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
