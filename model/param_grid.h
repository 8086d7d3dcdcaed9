// The two-column parameter grid as the model sees it: the few operations that
// showing items needs. The core only writes to it: what a cell stands for is
// always known from the model, never read back from its text. The desktop program implements it
// over its table widget; the command-line tool over a text table.
#pragma once

#include <cstdint>
#include <string>

namespace jqx {

class CVelaItem;

constexpr std::uint32_t kCellWhite = 0xFFFFFF;
constexpr std::uint32_t kCellShaded = 0xC8C8C8;

class IParamGrid {
 public:
  virtual ~IParamGrid() = default;
  virtual void SetCellText(int row, int column, const std::string& text) = 0;
  virtual void SetCellColour(int row, int column, std::uint32_t rgb) = 0;
  // The item an edited row stands for.
  virtual void SetRowItem(int row, CVelaItem* item) = 0;
};

}  // namespace jqx
