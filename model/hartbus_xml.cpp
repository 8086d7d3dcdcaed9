// The Hartbus element of the configuration file.
#include <tinyxml.h>

#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "model/xml_util.h"

namespace jqx {
namespace {

void SaveNodeList(TiXmlElement* parent, const char* name, const std::vector<CVelaNode*>& nodes) {
  TiXmlElement* list = AppendValueElement(parent, name, name);
  for (const CVelaNode* node : nodes) node->SaveXml(list);
}

void LoadNodeList(const TiXmlElement* list, std::vector<CVelaNode*>& nodes) {
  for (const TiXmlElement* element = FirstChild(list); element; element = NextSibling(element)) {
    auto* node = Register<CVelaNode>();
    node->LoadXml(element);
    nodes.push_back(node);
  }
}

}  // namespace

void CHartbus::SaveXml(TiXmlElement* root) const {
  TiXmlElement* bus = AppendValueElement(root, "Hartbus", "Channel1");
  TiXmlElement* protocol = AppendValueElement(bus, "ProtocalType", "ProtocalType");
  SaveNodeList(protocol, "SinglePointModeItemList", p2pNodes_);
  SaveNodeList(protocol, "MulPointModeItemList", multiNodes_);
  AppendValueElement(bus, "CurrentModeType", mode_);
  TiXmlElement* itemList = AppendValueElement(bus, "ItemList", "ItemList");
  for (const CVelaItem* item : items_) item->SaveXml(itemList);
}

const TiXmlElement* CHartbus::FindIn(const TiXmlElement* root) const {
  return FindChildByValue(root, "Channel1");
}

void CHartbus::LoadXml(const TiXmlElement* root) {
  items_.clear();
  p2pNodes_.clear();
  multiNodes_.clear();
  const TiXmlElement* bus = FindIn(root);
  const TiXmlElement* protocol = FirstChild(bus);
  const TiXmlElement* modeType = NextSibling(protocol);
  if (!protocol || !modeType) return;
  SetMode(ValueInt(modeType));
  if (const TiXmlElement* itemList = NextSibling(modeType)) LoadItems(itemList);
  const TiXmlElement* p2pList = FirstChild(protocol);
  if (!p2pList) return;
  LoadP2PNodes(p2pList);
  if (const TiXmlElement* multiList = NextSibling(p2pList)) LoadMultiNodes(multiList);
}

void CHartbus::LoadItems(const TiXmlElement* itemList) {
  for (const TiXmlElement* element = FirstChild(itemList); element;
       element = NextSibling(element)) {
    CVelaItem* item = NewItem();
    item->LoadXml(element);
    if (item->Name == "Maximum repetitions") item->Name = "Number of retries";
    items_.push_back(item);
  }
}

void CHartbus::LoadP2PNodes(const TiXmlElement* list) {
  LoadNodeList(list, p2pNodes_);
}
void CHartbus::LoadMultiNodes(const TiXmlElement* list) {
  LoadNodeList(list, multiNodes_);
}

}  // namespace jqx
