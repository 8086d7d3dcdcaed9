/*
 * Implements a slave device as a list of address and other items plus a list of commands. The
 * slave address lives in item 0, in the name and in the identifier, and SetAddress writes all
 * three together. Validation, renumbering and tree building handle the node itself and then pass
 * through its commands in list order.
 */
#include "model/node.h"

#include "model/bus.h"
#include "model/clamped_list.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/result_codes.h"
#include "model/user_prompt.h"

namespace jqx {

std::string NodeName(int address) {
  return "Node(" + ToText(address) + ")";
}

CVelaNode::CVelaNode(const std::string& name) : name_(name) {
  CVelaItem* address = NewItem();
  address->Init("Hart slave address",
                "\"Point to point\" mode: The salve address can only be 0;\r\n\"Multi-drop\" "
                "mode: The slave address can be 1 to 15.",
                "", kStateTyped, 1);
  AddItem(address);
}

int CVelaNode::RemoveCommand(CVelaCommand* command) {
  return RemoveFirst(commands_, command) ? 1 : 0;
}

CVelaCommand* CVelaNode::GetCommand(int position) const {
  return ClampedAt(commands_, position);
}

void CVelaNode::AppendCommand(CVelaCommand* command) {
  commands_.push_back(command);
}

void CVelaNode::AddItem(CVelaItem* item) {
  items_.push_back(item);
  // The count is kept by hand beside the list, so items must be added through this method for the
  // two to agree.
  ++itemCount_;
}

CVelaItem* CVelaNode::GetItem(int position) const {
  return ClampedAt(items_, position);
}

int CVelaNode::ShowItems(IParamGrid& grid) const {
  return ShowItemList(grid, items_, 0);
}

// Stops at the first problem and returns its code, so later commands are not checked. An empty
// address is also reported to the user here.
int CVelaNode::Validate() const {
  const CVelaItem* address = GetItem(0);
  if (address && address->CurrentVal.empty()) {
    UserPrompt().ShowMessage("\"" + address->Name + "\"Content is empty");
    return kResultItemEmpty;
  }
  for (const CVelaCommand* command : commands_) {
    if (const int code = command->Validate(); code != kResultOk) return code;
  }
  return kResultOk;
}

// Does not check whether the number is already present. With duplicates, FindCommand returns the
// one added first.
CVelaCommand* CVelaNode::AddHartCommand(int hartNumber) {
  CVelaCommand* command = CVelaCommand::CreateHart(hartNumber);
  commands_.push_back(command);
  return command;
}

// The caller owns the counter and hands the same one to the next node, which continues where this
// node's commands left off.
void CVelaNode::RenumberCommands(int& counter) {
  for (CVelaCommand* command : commands_) command->Renumber(counter);
}

CVelaCommand* CVelaNode::FindCommand(int hartNumber) const {
  for (CVelaCommand* command : commands_) {
    if (command->HartNumber() == hartNumber) return command;
  }
  return nullptr;
}

void CVelaNode::SetAddress(int address) {
  // A node without items still gets its name and identifier; only the address text is skipped.
  if (CVelaItem* item = GetItem(0)) {
    item->CurrentVal = ToText(address);
    if (address == 0) item->SetEnable(0);
  }
  name_ = NodeName(address);
  identifier_ = address;
}

void CVelaNode::InsertIntoTree(ITreeView& tree, TreeElement parent, bool withCommands) {
  // The node's own element is needed first, as the parent under which its commands are inserted.
  const TreeElement element = InsertWithRecord(tree, parent, name_, kImageNode, kKindNode, this);
  if (!withCommands) return;
  for (CVelaCommand* command : commands_) command->InsertIntoTree(tree, element);
}

}  // namespace jqx
