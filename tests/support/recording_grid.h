// A parameter grid for tests: keeps every cell's text and colour and each
// row's item.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "model/param_grid.h"

namespace jqx::test {

class RecordingGrid : public IParamGrid {
 public:
  void SetCellText(int row, int column, const std::string& text) override;
  std::string CellText(int row, int column) const;
  void SetCellColour(int row, int column, std::uint32_t rgb) override;
  void SetRowItem(int row, CVelaItem* item) override { items[row] = item; }

  std::uint32_t Colour(int row, int column) const;

  std::map<std::pair<int, int>, std::string> texts;
  std::map<std::pair<int, int>, std::uint32_t> colours;
  std::map<int, CVelaItem*> items;
};

}  // namespace jqx::test
