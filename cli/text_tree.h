// The configuration tree held as plain elements, for printing.
#pragma once

#include <string>
#include <vector>

#include "model/tree_view.h"

namespace jqx::cli {

class TextTree : public ITreeView {
 public:
  struct Element {
    TreeElement parent = kTreeRoot;
    std::string text;
    TreeRecord* record = nullptr;
  };

  TreeElement InsertElement(TreeElement parent, const std::string& text, int, int) override;
  void SetElementRecord(TreeElement element, TreeRecord* record) override;
  // Elements are numbered from 1 in insertion order.
  const std::vector<Element>& Elements() const { return elements_; }
  std::vector<TreeElement> Children(TreeElement parent) const;
  const Element& At(TreeElement element) const { return elements_[element - 1]; }

 private:
  std::vector<Element> elements_;
};

}  // namespace jqx::cli
