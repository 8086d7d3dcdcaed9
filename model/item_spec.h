// Default parameter definitions: one row per item, turned into a registered
// item by MakeItem.
#pragma once

#include <string>
#include <vector>

#include "model/item.h"

namespace jqx {

struct ItemSpec {
  std::string name;
  std::string value;
  int state;
  int enable;
  std::vector<std::string> choices;
  std::string ref;
};

CVelaItem* MakeItem(const ItemSpec& spec);

// Appends one new item per spec to list.
void AppendItems(std::vector<CVelaItem*>& list, const std::vector<ItemSpec>& specs);

}  // namespace jqx
