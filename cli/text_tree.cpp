/*
 * Keeps the tree as a flat list in which each element names its parent by number. Element n sits
 * at index n - 1, so elements must not be removed or reordered.
 */
#include "cli/text_tree.h"

namespace jqx::cli {

TreeElement TextTree::InsertElement(TreeElement parent, const std::string& text, int, int) {
  elements_.push_back({parent, text, nullptr});
  return static_cast<TreeElement>(elements_.size());
}

void TextTree::SetElementRecord(TreeElement element, TreeRecord* record) {
  elements_[element - 1].record = record;
}

std::vector<TreeElement> TextTree::Children(TreeElement parent) const {
  std::vector<TreeElement> children;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].parent == parent) children.push_back(static_cast<TreeElement>(i + 1));
  }
  return children;
}

}  // namespace jqx::cli
