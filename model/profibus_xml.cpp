// The fieldbus element of the configuration file, with the renames of older
// parameter names.
#include <tinyxml.h>

#include "model/profibus.h"
#include "model/xml_util.h"

namespace jqx {
namespace {

constexpr const char* kClearAfterTimeout = "Clear after Timeout";
constexpr const char* kRetriesName = "Number of retries before taking timeout action";

void SaveList(TiXmlElement* parent, const char* name, const std::vector<CVelaItem*>& list) {
  TiXmlElement* element = AppendValueElement(parent, name, name);
  for (const CVelaItem* item : list) item->SaveXml(element);
}

// Calls rename on each item read from list before appending it to items.
template <class Rename>
void LoadList(const TiXmlElement* list, std::vector<CVelaItem*>& items, Rename rename) {
  for (const TiXmlElement* element = FirstChild(list); element; element = NextSibling(element)) {
    CVelaItem* item = NewItem();
    item->LoadXml(element);
    rename(*item, items);
    items.push_back(item);
  }
}

void ClearBecomesSetToZero(std::string& text) {
  if (text == "Clear") text = kSetToZero;
}

void RenameModbusItem(CVelaItem& item, const std::vector<CVelaItem*>& loaded) {
  if (item.Name == "How to Action after N successive Response Timeout") {
    item.Name = kClearAfterTimeout;
    ClearBecomesSetToZero(item.CurrentVal);
    for (std::string& choice : item.Combo) ClearBecomesSetToZero(choice);
    item.Ref = kRetriesHelpText;
  } else if (item.Name == "Successive Response Timeout for N times") {
    item.Name = kRetriesName;
    item.Ref = kRetriesHelpText;
    const bool setToZero = !loaded.empty() && loaded.back()->CurrentVal == kSetToZero;
    item.SetEnable(setToZero ? 1 : 0);
  }
}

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

void CProfilebus::SaveXml(TiXmlElement* root) const {
  TiXmlElement* bus = AppendValueElement(root, "Profibus", "PROFIBUS");
  TiXmlElement* protocol = AppendValueElement(bus, "ProtocalType", "ProtocalType");
  SaveList(protocol, "ModbusSlaveModeItemList", modbusList_);
  SaveList(protocol, "CommonModeItemList", commonList_);
  SaveList(protocol, "ProfibusSlaveModeItemList", profibusList_);
  AppendValueElement(bus, "CurrentModeType", mode_);
  AppendValueElement(bus, "ItemList", "ItemList");
}

const TiXmlElement* CProfilebus::FindIn(const TiXmlElement* root) const {
  const TiXmlElement* bus = FindChildByValue(root, "PROFIBUS");
  return bus ? bus : FindChildByValue(root, "Profibus");
}

void CProfilebus::LoadXml(const TiXmlElement* root) {
  modbusList_.clear();
  commonList_.clear();
  profibusList_.clear();
  const TiXmlElement* protocol = FirstChild(FindIn(root));
  if (!protocol) return;
  // Each list is read only when the one before it exists.
  const TiXmlElement* modbus = FindChildByValue(protocol, "ModbusSlaveModeItemList");
  if (!modbus) return;
  LoadModbusList(modbus);
  const TiXmlElement* common = FindChildByValue(protocol, "CommonModeItemList");
  if (!common) return;
  LoadCommonList(common);
  const TiXmlElement* profibus = FindChildByValue(protocol, "ProfibusSlaveModeItemList");
  if (!profibus) return;
  LoadProfibusList(profibus);
  if (const TiXmlElement* modeType = NextSibling(protocol)) SetMode(ValueInt(modeType));
}

void CProfilebus::LoadModbusList(const TiXmlElement* list) {
  LoadList(list, modbusList_, RenameModbusItem);
}

void CProfilebus::LoadCommonList(const TiXmlElement* list) {
  LoadList(list, commonList_, [](CVelaItem&, const std::vector<CVelaItem*>&) {});
}

void CProfilebus::LoadProfibusList(const TiXmlElement* list) {
  LoadList(list, profibusList_, RenameProfibusItem);
}

}  // namespace jqx
