// The fieldbus element of the configuration file, with the renames of older
// parameter names.
#include "model/profibus.h"
#include "model/xml_util.h"
#include "model/xml_writer.h"

namespace jqx {
namespace {

// These names must equal the ones in the default tables, so that items renamed on loading match
// newly built ones.
constexpr const char* kClearAfterTimeout = "Clear after Timeout";
constexpr const char* kRetriesName = "Number of retries before taking timeout action";

// The name is written as tag and as value; LoadXml finds the list again by its value.
void SaveList(XmlWriter& out, std::string_view name, const std::vector<CVelaItem*>& list) {
  out.Open(name, name);
  for (const CVelaItem* item : list) item->SaveXml(out);
  out.Close();
}

// Calls rename on each item read from list before appending it to items.
template <class Rename>
void LoadList(XmlElement list, std::vector<CVelaItem*>& items, Rename rename) {
  for (XmlElement element = FirstChild(list); element; element = NextSibling(element)) {
    CVelaItem* item = NewItem();
    item->LoadXml(element);
    // Renaming comes before the append, so the last entry of items is still the one read before
    // this item. RenameModbusItem depends on that.
    rename(*item, items);
    items.push_back(item);
  }
}

void ClearBecomesSetToZero(std::string& text) {
  if (text == "Clear") text = kSetToZero;
}

// Expects the action item directly before the retries item. A stored "Clear" has already become
// "Set to zero" when the retries item arrives, which enables it; after "Keep", or with nothing
// loaded yet, it is disabled.
void RenameModbusItem(CVelaItem& item, const std::vector<CVelaItem*>& loaded) {
  if (item.Name == "How to Action after N successive Response Timeout") {
    item.Name = kClearAfterTimeout;
    ClearBecomesSetToZero(item.CurrentVal);
    // The choices change along with the value, so that the renamed value is still found among
    // them.
    for (std::string& choice : item.Combo) ClearBecomesSetToZero(choice);
    item.Ref = kRetriesHelpText;
  } else if (item.Name == "Successive Response Timeout for N times") {
    item.Name = kRetriesName;
    item.Ref = kRetriesHelpText;
    const bool setToZero = !loaded.empty() && loaded.back()->CurrentVal == kSetToZero;
    item.SetEnable(setToZero ? 1 : 0);
  }
}

// Leaves the enable state alone: in the default order of this list the retries come before the
// clear choice, so the deciding value is not read yet.
void RenameProfibusItem(CVelaItem& item, const std::vector<CVelaItem*>&) {
  if (item.Name == "Timeout clear") {
    item.Name = kClearAfterTimeout;
    ClearBecomesSetToZero(item.CurrentVal);
    item.Ref = kRetriesHelpText;
  } else if (item.Name == "Successive Response Timeout for N times") {
    item.Name = kRetriesName;
    item.Ref = kRetriesHelpText;
  }
}

}  // namespace

void CProfilebus::SaveXml(XmlWriter& out) const {
  out.Open("Profibus", "PROFIBUS");
  out.Open("ProtocalType", "ProtocalType");
  SaveList(out, "ModbusSlaveModeItemList", modbusList_);
  SaveList(out, "CommonModeItemList", commonList_);
  SaveList(out, "ProfibusSlaveModeItemList", profibusList_);
  out.Close();
  // LoadXml takes the mode from the element right after ProtocalType, so nothing may be written
  // between the two.
  out.Leaf("CurrentModeType", mode_);
  out.Leaf("ItemList", "ItemList");
  out.Close();
}

// Looks first for the value SaveXml writes, then for the other spelling.
XmlElement CProfilebus::FindIn(XmlElement root) const {
  XmlElement bus = FindChildByValue(root, "PROFIBUS");
  return bus ? bus : FindChildByValue(root, "Profibus");
}

void CProfilebus::LoadXml(XmlElement root) {
  // Emptied first, so a file with fewer lists never leaves items of the previous configuration
  // behind.
  modbusList_.clear();
  commonList_.clear();
  profibusList_.clear();
  XmlElement protocol = FirstChild(FindIn(root));
  if (!protocol) return;
  // Each list is read only when the one before it exists.
  XmlElement modbus = FindChildByValue(protocol, "ModbusSlaveModeItemList");
  if (!modbus) return;
  LoadModbusList(modbus);
  XmlElement common = FindChildByValue(protocol, "CommonModeItemList");
  if (!common) return;
  LoadCommonList(common);
  XmlElement profibus = FindChildByValue(protocol, "ProfibusSlaveModeItemList");
  if (!profibus) return;
  LoadProfibusList(profibus);
  // Goes through SetMode so that the mode item's text follows the number: 2 also sets "PROFIBUS
  // Slave".
  if (XmlElement modeType = NextSibling(protocol)) SetMode(ValueInt(modeType));
}

void CProfilebus::LoadModbusList(XmlElement list) {
  LoadList(list, modbusList_, RenameModbusItem);
}

void CProfilebus::LoadCommonList(XmlElement list) {
  LoadList(list, commonList_, [](CVelaItem&, const std::vector<CVelaItem*>&) {});
}

void CProfilebus::LoadProfibusList(XmlElement list) {
  LoadList(list, profibusList_, RenameProfibusItem);
}

}  // namespace jqx
