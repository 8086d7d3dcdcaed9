#include "model/tree_view.h"

namespace jqx {

TreeElement InsertWithRecord(ITreeView& tree, TreeElement parent, const std::string& text,
                             int image, int kind, CVelaObject* object) {
  const TreeElement element = tree.InsertElement(parent, text, image, image);
  tree.SetElementRecord(element, Register<TreeRecord>(kind, object));
  return element;
}

}  // namespace jqx
