/*
 * Builds registered items from ItemSpec rows and appends them in row order, so a row's place in
 * the table decides its item's position.
 */
#include "model/item_spec.h"

namespace jqx {

CVelaItem* MakeItem(const ItemSpec& spec) {
  CVelaItem* item = NewItem();
  item->Init(spec.name, spec.ref, spec.value, spec.state, spec.enable);
  for (const std::string& choice : spec.choices) item->AddChoice(choice);
  return item;
}

void AppendItems(std::vector<CVelaItem*>& list, const std::vector<ItemSpec>& specs) {
  for (const ItemSpec& spec : specs) list.push_back(MakeItem(spec));
}

}  // namespace jqx
