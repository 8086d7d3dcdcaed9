// The parameter grid as rows of text, for printing.
#pragma once

#include <map>
#include <string>

#include "model/param_grid.h"

namespace jqx::cli {

// The setters that store something create a missing row on first use, and the map returns rows by
// number, whatever order they were filled in.
class TextGrid : public IParamGrid {
 public:
  struct Row {
    std::string label;
    std::string value;
    // Stays null until SetRowItem is called for the row.
    const CVelaItem* item = nullptr;
  };

  void SetCellText(int row, int column, const std::string& text) override;
  void SetCellColour(int, int, std::uint32_t) override {}
  void SetRowItem(int row, CVelaItem* item) override { rows_[row].item = item; }
  const std::map<int, Row>& Rows() const { return rows_; }

 private:
  std::map<int, Row> rows_;
};

}  // namespace jqx::cli
