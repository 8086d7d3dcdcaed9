/*
 * Ties tree elements to model objects: InsertWithRecord attaches a kind and an object to an
 * element, and ShowElementItems uses such a pair to fill the grid.
 */
#include "model/tree_view.h"

#include "model/bus.h"
#include "model/command.h"
#include "model/node.h"

namespace jqx {

int ShowElementItems(int kind, CVelaObject* object, IParamGrid& grid, bool hasResponseFields) {
  // The casts are unchecked, so kind must match the object's real type.
  switch (kind) {
    case kKindFieldbus:
    case kKindHartbus:
      return static_cast<CVelaBus*>(object)->ShowItems(grid);
    case kKindNode:
      return static_cast<CVelaNode*>(object)->ShowItems(grid);
    case kKindCommand:
      return static_cast<CVelaCommand*>(object)->ShowItems(grid, hasResponseFields);
    default:
      return 0;
  }
}

TreeElement InsertWithRecord(ITreeView& tree, TreeElement parent, const std::string& text,
                             int image, int kind, CVelaObject* object) {
  const TreeElement element = tree.InsertElement(parent, text, image, image);
  // The registry owns the record; the tree gets a plain pointer.
  tree.SetElementRecord(element, Register<TreeRecord>(kind, object));
  return element;
}

}  // namespace jqx
