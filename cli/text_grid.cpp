/*
 * Files column 0 as the label, any other as value.
 */
#include "cli/text_grid.h"

namespace jqx::cli {

void TextGrid::SetCellText(int row, int column, const std::string& text) {
  (column == 0 ? rows_[row].label : rows_[row].value) = text;
}

}  // namespace jqx::cli
