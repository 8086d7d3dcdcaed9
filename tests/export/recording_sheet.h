// A sheet for tests: every cell written, as text or number.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <variant>

#include "model/sheet_export.h"

namespace jqx::test {

class RecordingSheet : public ISheet {
 public:
  using Cell = std::variant<std::string, double>;
  void WriteText(int row, int column, const std::string& text) override {
    // Writing a cell again replaces its value, so a sheet used for two exports shows the later
    // one.
    cells[{row, column}] = text;
  }
  void WriteNumber(int row, int column, double value) override { cells[{row, column}] = value; }
  bool Has(int row, int column) const { return cells.count({row, column}) > 0; }
  // Throws for a cell never written; ask Has first where a gap is possible.
  Cell At(int row, int column) const { return cells.at({row, column}); }
  // Keys are ordered by row first, so the last one has the highest row.
  int LastRow() const { return cells.empty() ? 0 : cells.rbegin()->first.first; }

  std::map<std::pair<int, int>, Cell> cells;
};

}  // namespace jqx::test
