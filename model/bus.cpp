/*
 * Holds the parameters, nodes and commands of a network side and gives access to them by position.
 * Lookups clamp, so a position outside a list reaches its last element, and null comes back only
 * for an empty list; the setters follow the same rule. The lists hold plain pointers, so clearing
 * or swapping them deletes no object.
 */
#include "model/bus.h"

#include "model/clamped_list.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/node.h"

namespace jqx {

CVelaCommand* CVelaBus::GetCommand(int position) const {
  return ClampedAt(commands_, position);
}
CVelaItem* CVelaBus::GetItem(int position) const {
  return ClampedAt(items_, position);
}

void CVelaBus::BuildTree(ITreeView& tree, TreeElement parent) const {
  for (CVelaNode* node : nodes_) node->InsertIntoTree(tree, parent, true);
  for (CVelaCommand* command : commands_) command->InsertIntoTree(tree, parent);
}

int CVelaBus::ShowItems(IParamGrid& grid) {
  return ShowItemList(grid, items_, 0);
}

void CVelaBus::AddItem(CVelaItem* item) {
  items_.push_back(item);
}

int CVelaBus::GetItemCode(int position) const {
  const CVelaItem* item = GetItem(position);
  return item ? item->GetCurIndex() : -1;
}

int CVelaBus::GetItemInt(int position) const {
  return ItemInt(GetItem(position));
}

int CVelaBus::SelectItemChoice(int position, int choice) {
  CVelaItem* item = GetItem(position);
  // The choice, unlike the position, is not clamped: one outside Combo returns 0 and leaves the
  // value as it was.
  if (!item || choice < 0 || static_cast<std::size_t>(choice) >= item->Combo.size()) return 0;
  item->CurrentVal = item->Combo[static_cast<std::size_t>(choice)];
  return 1;
}

int CVelaBus::SetItemInt(int position, int value) {
  CVelaItem* item = GetItem(position);
  if (!item) return 0;
  item->CurrentVal = ToText(value);
  return 1;
}

// Parameters and name are kept; only the mode, nodes and commands are reset.
void CVelaBus::BuildDefault() {
  mode_ = kInitialMode;
  nodes_.clear();
  commands_.clear();
}

CVelaNode* CVelaBus::FindNodeIn(const std::vector<CVelaNode*>& list, int key) {
  for (CVelaNode* node : list) {
    // With duplicate keys the earliest node in the list wins.
    if (node->Identifier() == key) return node;
  }
  return nullptr;
}

void CVelaBus::SwapBase(CVelaBus& other) {
  std::swap(commands_, other.commands_);
  std::swap(nodes_, other.nodes_);
  std::swap(items_, other.items_);
  std::swap(name_, other.name_);
  std::swap(mode_, other.mode_);
}

// Three items from row 4 fill rows 4 to 6 and return 7, where a further list can start.
int ShowItemList(IParamGrid& grid, const std::vector<CVelaItem*>& items, int firstRow) {
  int row = firstRow;
  for (CVelaItem* item : items) item->ShowInGrid(grid, row++);
  return row;
}

}  // namespace jqx
