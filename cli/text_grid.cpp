#include "cli/text_grid.h"

namespace jqx::cli {

void TextGrid::SetCellText(int row, int column, const std::string& text) {
  (column == 0 ? rows_[row].label : rows_[row].value) = text;
}

std::string TextGrid::CellText(int row, int column) const {
  const auto it = rows_.find(row);
  if (it == rows_.end()) return {};
  return column == 0 ? it->second.label : it->second.value;
}

}  // namespace jqx::cli
