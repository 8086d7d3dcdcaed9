// The Node element of the configuration file.
#include <tinyxml.h>

#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/xml_util.h"

namespace jqx {

void CVelaNode::SaveXml(TiXmlElement* parent) const {
  TiXmlElement* node = AppendValueElement(parent, "Node", name_);
  TiXmlElement* slaveAddress = AppendValueElement(node, "SlaveAddress", "SlaveAddress");
  if (const CVelaItem* address = GetItem(0)) address->SaveXml(slaveAddress);
  TiXmlElement* commandList = AppendValueElement(node, "CommandList", "CommandList");
  for (const CVelaCommand* command : commands_) command->SaveXml(commandList);
  AppendValueElement(node, "NodeID", identifier_);
  AppendValueElement(node, "CommandCount", GetCommandCount());
}

void CVelaNode::LoadXml(const TiXmlElement* element) {
  name_ = ValueText(element);
  if (const TiXmlElement* itemElement = FirstChild(FirstChild(element))) {
    CVelaItem* address = NewItem();
    address->LoadXml(itemElement);
    AddItem(address);
  }
  const TiXmlElement* commandList = FindChildByValue(element, "CommandList");
  for (const TiXmlElement* command = FirstChild(commandList); command;
       command = NextSibling(command)) {
    // A command without its type or item list ends the reading of this node.
    if (!LoadCommand(command)) return;
  }
  // NodeID follows the command list; the CommandCount after it is written
  // from the list on saving and not needed on loading.
  if (const TiXmlElement* nodeId = NextSibling(commandList)) identifier_ = ValueInt(nodeId);
}

bool CVelaNode::LoadCommand(const TiXmlElement* element) {
  const TiXmlElement* commandType = FirstChild(element);
  const TiXmlElement* itemList = FindChildByValue(element, "ItemList");
  if (!commandType || !itemList) return false;
  auto* command = Register<CVelaCommand>();
  command->SetName(ValueText(element));
  command->SetCommandType(ValueInt(commandType));
  const TiXmlElement* commandId = NextSibling(itemList);
  command->SetHartNumber(commandId ? ValueInt(commandId) : 0);
  command->LoadItems(itemList);
  commands_.push_back(command);
  return true;
}

}  // namespace jqx
