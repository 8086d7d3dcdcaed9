/*
 * Turns rows of default values into registered items. Init sets the fields and their saved copies
 * but leaves the choices alone, so these are added one by one afterwards.
 */
#include "model/item_default.h"

namespace jqx {

CVelaItem* MakeItem(const ItemDefault& definition) {
  CVelaItem* item = NewItem();
  item->Init(definition.name, definition.ref, definition.value, definition.state,
             definition.enable);
  for (const std::string& choice : definition.choices) item->AddChoice(choice);
  return item;
}

void AppendItems(std::vector<CVelaItem*>& list, const std::vector<ItemDefault>& defaults) {
  for (const ItemDefault& definition : defaults) list.push_back(MakeItem(definition));
}

}  // namespace jqx
