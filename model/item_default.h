// Default parameter definitions: one row per item, turned into a registered
// item by MakeItem.
#pragma once

#include <string>
#include <vector>

#include "model/item.h"

namespace jqx {

struct ItemDefault {
  std::string name;
  std::string value;
  int state;
  int enable;
  std::vector<std::string> choices;
  std::string ref;
};

// A new registered item with the definition's values and choices.
CVelaItem* MakeItem(const ItemDefault& definition);

// Appends one new item per definition to list.
void AppendItems(std::vector<CVelaItem*>& list, const std::vector<ItemDefault>& defaults);

}  // namespace jqx
