// The Hartbus element of the configuration file.
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "model/xml_util.h"
#include "model/xml_writer.h"

namespace jqx {
namespace {

void SaveNodeList(XmlWriter& out, std::string_view name, const std::vector<CVelaNode*>& nodes) {
  out.Open(name, name);
  for (const CVelaNode* node : nodes) node->SaveXml(out);
  out.Close();
}

// Appends to nodes without clearing it; LoadXml of the bus empties both lists beforehand. Nodes
// are made with the default constructor, which adds no address item, because the items come from
// the file.
void LoadNodeList(XmlElement list, std::vector<CVelaNode*>& nodes) {
  for (XmlElement element = FirstChild(list); element; element = NextSibling(element)) {
    auto* node = Register<CVelaNode>();
    node->LoadXml(element);
    nodes.push_back(node);
  }
}

}  // namespace

// Loading finds these elements by position, not by name, so their order is part of the format: the
// protocol element with its two lists, then the mode, then the items. Both node lists are written
// whatever the mode is.
void CHartbus::SaveXml(XmlWriter& out) const {
  out.Open("Hartbus", "Channel1");
  out.Open("ProtocalType", "ProtocalType");
  SaveNodeList(out, "SinglePointModeItemList", p2pNodes_);
  SaveNodeList(out, "MulPointModeItemList", multiNodes_);
  out.Close();
  out.Leaf("CurrentModeType", mode_);
  out.Open("ItemList", "ItemList");
  for (const CVelaItem* item : items_) item->SaveXml(out);
  out.Close();
  out.Close();
}

XmlElement CHartbus::FindIn(XmlElement root) const {
  return FindChildByValue(root, "Channel1");
}

// Replaces the current contents. If the protocol or mode element is missing, the method returns
// with all three lists empty and the mode as it was. The item list and the multi-drop list may
// each be absent.
void CHartbus::LoadXml(XmlElement root) {
  items_.clear();
  p2pNodes_.clear();
  multiNodes_.clear();
  XmlElement bus = FindIn(root);
  XmlElement protocol = FirstChild(bus);
  XmlElement modeType = NextSibling(protocol);
  if (!protocol || !modeType) return;
  SetMode(ValueInt(modeType));
  if (XmlElement itemList = NextSibling(modeType)) LoadItems(itemList);
  XmlElement p2pList = FirstChild(protocol);
  if (!p2pList) return;
  LoadP2PNodes(p2pList);
  if (XmlElement multiList = NextSibling(p2pList)) LoadMultiNodes(multiList);
}

void CHartbus::LoadItems(XmlElement itemList) {
  for (XmlElement element = FirstChild(itemList); element; element = NextSibling(element)) {
    CVelaItem* item = NewItem();
    item->LoadXml(element);
    // Files may carry this other label for the retries parameter; it is changed on loading, so the
    // next save writes the current one.
    if (item->Name == "Maximum repetitions") item->Name = "Number of retries";
    items_.push_back(item);
  }
}

void CHartbus::LoadP2PNodes(XmlElement list) {
  LoadNodeList(list, p2pNodes_);
}
void CHartbus::LoadMultiNodes(XmlElement list) {
  LoadNodeList(list, multiNodes_);
}

}  // namespace jqx
