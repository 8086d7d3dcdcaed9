// The "Advanced Configuration" window without the window: the grid of mapped
// response fields (address, Modbus register, swap) and the list of fields not
// mapped, with every edit the window offers. It works in the catalogue's
// response-field table; RebuildByteEntries turns the result into byte entries.
#pragma once

#include <string>
#include <vector>

#include "mapping/advanced_config.h"

namespace jqx {

class HartCatalogue;
struct FieldRecord;

inline constexpr const char* kSwapText = "Register swap";
inline constexpr const char* kNoSwapText = "No swap";
inline constexpr const char* kAdvancedHint =
    "Select the data module and press the Delete key or double-clicking the left mouse button to "
    "delete the information block!";
inline constexpr const char* kCommandStatusDescription = "Communication Status And Response Code ";
inline constexpr const char* kUnlistedFieldDescription =
    "Bytes of the response that the HART command catalogue does not list; kept as stored.";

class AdvancedEditor {
 public:
  // Grid titles of row 0.
  static const std::vector<std::string>& Titles();

  struct Row {
    int record;
    std::string label;
    std::string address;
    std::string reg;
    std::string swap;
    bool swapEditable;
  };
  struct TreeEntry {
    int record;
    std::string text;
  };

  AdvancedEditor(HartCatalogue& catalogue, const AdvancedSession& session);

  // Fills the grid and the list as the window opens.
  void Open();

  // Mapped fields, grid rows 1 onward ("Command Status" first when mapped).
  const std::vector<Row>& Rows() const { return rows_; }
  // Fields not mapped, in catalogue order ("Command Status" first).
  const std::vector<TreeEntry>& Unmapped() const { return unmapped_; }
  int MappedBlockCount() const;

  // Description of a mapped row's field.
  std::string Description(int row) const;
  // Address typed into a row: the message to show when refused, else empty.
  std::string CommitAddress(int row, const std::string& text);
  // "Register swap", "No swap", or empty for no choice; 4-byte fields, and
  // any other field stored as swapped (so that the swap can be taken off).
  void ChooseSwap(int row, const std::string& choice);
  // Maps an unmapped entry (double-click or "Add byte"); the message to show
  // when the command has no room for another entry, else empty.
  std::string Add(int unmappedIndex);
  // Unmaps a row (double-click or the Delete key).
  void Remove(int row);

 private:
  FieldRecord& Record(int record);
  std::string LabelOf(int record) const;
  Row MakeRow(int record);
  std::vector<int> ListOrder() const;
  void Relist();
  void SelectFourByteFields();
  void KeepSelectionWithinCapacity();

  HartCatalogue& catalogue_;
  AdvancedSession session_;
  std::vector<Row> rows_;
  std::vector<TreeEntry> unmapped_;
};

}  // namespace jqx
