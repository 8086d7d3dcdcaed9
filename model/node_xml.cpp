// The Node element of the configuration file.
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/xml_util.h"
#include "model/xml_writer.h"

namespace jqx {

void CVelaNode::SaveXml(XmlWriter& out) const {
  out.Open("Node", name_);
  out.Open("SlaveAddress", "SlaveAddress");
  if (const CVelaItem* address = GetItem(0)) address->SaveXml(out);
  out.Close();
  out.Open("CommandList", "CommandList");
  for (const CVelaCommand* command : commands_) command->SaveXml(out);
  out.Close();
  out.Leaf("NodeID", identifier_);
  out.Leaf("CommandCount", GetCommandCount());
  out.Close();
}

void CVelaNode::LoadXml(XmlElement element) {
  name_ = ValueText(element);
  if (XmlElement itemElement = FirstChild(FirstChild(element))) {
    CVelaItem* address = NewItem();
    address->LoadXml(itemElement);
    AddItem(address);
  }
  XmlElement commandList = FindChildByValue(element, "CommandList");
  for (XmlElement command = FirstChild(commandList); command; command = NextSibling(command)) {
    // A command without its type or item list ends the reading of this node.
    if (!LoadCommand(command)) return;
  }
  // NodeID follows the command list; the CommandCount after it is written
  // from the list on saving and not needed on loading.
  if (XmlElement nodeId = NextSibling(commandList)) identifier_ = ValueInt(nodeId);
}

bool CVelaNode::LoadCommand(XmlElement element) {
  XmlElement commandType = FirstChild(element);
  XmlElement itemList = FindChildByValue(element, "ItemList");
  if (!commandType || !itemList) return false;
  auto* command = Register<CVelaCommand>();
  command->SetName(ValueText(element));
  command->SetCommandType(ValueInt(commandType));
  XmlElement commandId = NextSibling(itemList);
  command->SetHartNumber(commandId ? ValueInt(commandId) : 0);
  command->LoadItems(itemList);
  commands_.push_back(command);
  return true;
}

}  // namespace jqx
