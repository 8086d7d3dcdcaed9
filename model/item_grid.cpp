// How an item appears in the parameter grid.
#include "model/decimal.h"
#include "model/item.h"
#include "model/param_grid.h"

namespace jqx {
namespace {

GridDisplayState gGridDisplay;

constexpr int kFirstAdvancedRow = 6;
constexpr int kLastAdvancedRow = 10;

// Rows 6 to 10 of a command in advanced mode describe the byte mapping instead
// of the receive items.
void ShowAdvancedRow(IParamGrid& grid, int row) {
  std::string label;
  std::string value;
  if (row == kFirstAdvancedRow) label = "Receive Data Project Configuration";
  if (row == kFirstAdvancedRow + 1) {
    label = "Command index";
    value = ToText(gGridDisplay.commandIndex);
  }
  grid.SetCellText(row, 0, label);
  grid.SetCellText(row, 1, value);
  grid.SetCellColour(row, 1, kCellWhite);
}

}  // namespace

GridDisplayState& GridDisplay() {
  return gGridDisplay;
}
void ResetGridDisplay() {
  gGridDisplay = GridDisplayState{};
}

void CVelaItem::ShowInGrid(IParamGrid& grid, int row) {
  grid.SetCellColour(row, 0, kCellWhite);
  grid.SetCellText(row, 0, Name);
  grid.SetCellText(row, 1, CurrentVal);
  grid.SetCellColour(row, 1, Enable == 1 ? kCellWhite : kCellShaded);
  if (row >= kFirstAdvancedRow && row <= kLastAdvancedRow && grid.CellText(0, 1) == "Advanced") {
    ShowAdvancedRow(grid, row);
  }
  if (row == 0 && Name == "Configuration Mode" && gGridDisplay.advancedWorkspaceEmpty) {
    grid.SetCellColour(row, 1, kCellShaded);
  }
  grid.SetRowItem(row, this);
}

}  // namespace jqx
