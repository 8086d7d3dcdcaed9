// How items, and the rows of a command, appear in the parameter grid.
#include <algorithm>

#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/param_grid.h"

namespace jqx {
namespace {

constexpr int kLastAdvancedRow = 10;

// Rows 6 to 10 of a command in advanced mode describe the byte mapping instead
// of the receive items.
void ShowAdvancedRow(IParamGrid& grid, int row, int commandIndex) {
  std::string label;
  std::string value;
  if (row == kAdvancedConfigRow) label = "Receive Data Project Configuration";
  if (row == kAdvancedConfigRow + 1) {
    label = kCommandIndexName;
    value = ToText(commandIndex);
  }
  grid.SetCellText(row, 0, label);
  grid.SetCellText(row, 1, value);
  grid.SetCellColour(row, 1, kCellWhite);
}

}  // namespace

void CVelaItem::ShowInGrid(IParamGrid& grid, int row) {
  grid.SetCellColour(row, 0, kCellWhite);
  grid.SetCellText(row, 0, Name);
  grid.SetCellText(row, 1, CurrentVal);
  grid.SetCellColour(row, 1, Enable == 1 ? kCellWhite : kCellShaded);
  grid.SetRowItem(row, this);
}

int CVelaCommand::ShowItems(IParamGrid& grid, bool hasResponseFields) const {
  const int rows = std::min<int>(kGridItemCount, static_cast<int>(items_.size()));
  const bool advanced = IsAdvanced();
  for (int row = 0; row < rows; ++row) {
    items_[static_cast<std::size_t>(row)]->ShowInGrid(grid, row);
    if (advanced && row >= kAdvancedConfigRow && row <= kLastAdvancedRow) {
      ShowAdvancedRow(grid, row, GetItemInt(kPosCommandIndex));
    }
  }
  // Without response fields in the catalogue there is nothing to map byte
  // by byte, so the mode cannot be chosen.
  if (rows > 0 && !hasResponseFields && items_.front()->Name == kConfigModeName) {
    grid.SetCellColour(0, 1, kCellShaded);
  }
  return rows;
}

}  // namespace jqx
