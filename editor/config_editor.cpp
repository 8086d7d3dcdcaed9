// Showing the selected element and answering clicks on its cells.
#include "editor/config_editor.h"

#include "catalogue/catalogue.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"

namespace jqx {

// Forwards drawing to the real grid and remembers which item each row
// stands for, so that a click is answered from the model, never from a
// cell's text.
class ConfigEditor::RowTracker : public IParamGrid {
 public:
  RowTracker(IParamGrid& grid, std::vector<CVelaItem*>& rows) : grid_(grid), rows_(rows) {}
  void SetCellText(int row, int column, const std::string& text) override {
    grid_.SetCellText(row, column, text);
  }
  void SetCellColour(int row, int column, std::uint32_t rgb) override {
    grid_.SetCellColour(row, column, rgb);
  }
  void SetRowItem(int row, CVelaItem* item) override {
    // Rows outside 0 to kGridRows - 1 still reach the real grid but are not remembered, so the
    // index stays inside the list Redraw cleared.
    if (row >= 0 && row < kGridRows) rows_[static_cast<std::size_t>(row)] = item;
    grid_.SetRowItem(row, item);
  }

 private:
  IParamGrid& grid_;
  std::vector<CVelaItem*>& rows_;
};

namespace {

constexpr const char* kOffsetHelp = "The offset configuration of the command byte";
constexpr const char* kIndexHelp = "The index of the command in the configured commands list";

}  // namespace

ConfigEditor::ConfigEditor(CProductZP480& product, HartCatalogue& catalogue, IParamGrid& grid)
    : product_(product), catalogue_(catalogue), grid_(grid) {}

// Changes only the selection. The edited element, row and item stay as the last click left them,
// so an editor still open can be committed to its own element after another one is shown;
// EditedIsShown then keeps its text out of the new element's cells.
void ConfigEditor::Show(const TreeRecord* record) {
  selected_ = record ? Shown{record->kind, record->object} : Shown{};
  annotation_.clear();
  Redraw();
  ComputeEnables();
}

void ConfigEditor::Clear() {
  Show(nullptr);
  // Forgetting the edited element as well makes a late CommitText or CommitChoice return without
  // storing anything.
  edited_ = Shown{};
  editRow_ = -1;
  editItem_ = nullptr;
}

// Wipes every row before drawing, because the next element may fill fewer rows than the last one.
// The tracker then fills rowItems_ again while the element's items are written.
void ConfigEditor::Redraw() {
  for (int row = 0; row < kGridRows; ++row) {
    for (int column : {0, 1}) {
      grid_.SetCellText(row, column, "");
      grid_.SetCellColour(row, column, kCellWhite);
    }
    grid_.SetRowItem(row, nullptr);
    // An item left here from the previous element would be handed to the next click on this row.
    rowItems_[static_cast<std::size_t>(row)] = nullptr;
  }
  RowTracker tracker(grid_, rowItems_);
  const CVelaCommand* command = ShownCommand();
  ShowElementItems(selected_.kind, selected_.object, tracker, !command || ModeChoosable(*command));
}

void ConfigEditor::ComputeEnables() {
  // Starts from nothing allowed, so a kind without a case below permits no edit.
  enables_ = EditEnables{};
  switch (selected_.kind) {
    case kKindHartbus:
      enables_.addNode = product_.Hartbus().CanAddNode() == 1;
      break;
    case kKindNode:
      enables_.addCommand = product_.Hartbus().CanAddCommand() == 1;
      enables_.deleteNode = true;
      break;
    case kKindCommand:
      enables_.deleteCommand = true;
      break;
    default:
      break;
  }
}

bool ConfigEditor::ModeChoosable(const CVelaCommand& command) const {
  return catalogue_.FieldCount(command.HartNumber()) > 0;
}

bool ConfigEditor::ConfigurationButtonShown() const {
  const CVelaCommand* command = ShownCommand();
  return command && command->IsAdvanced();
}

CVelaItem* ConfigEditor::RowItem(int row) const {
  if (row < 0 || row >= kGridRows) return nullptr;
  return rowItems_[static_cast<std::size_t>(row)];
}

CVelaCommand* ConfigEditor::ShownCommand() const {
  // The kind is tested before the cast; Show sets kind and object together from one record, which
  // is what makes the cast valid.
  return selected_.kind == kKindCommand ? static_cast<CVelaCommand*>(selected_.object) : nullptr;
}

CVelaCommand* ConfigEditor::EditedCommand() const {
  return edited_.kind == kKindCommand ? static_cast<CVelaCommand*>(edited_.object) : nullptr;
}

bool ConfigEditor::EditedIsShown() const {
  // The null test keeps two empty selections from counting as the same element.
  return edited_.object && edited_.object == selected_.object;
}

void ConfigEditor::SetCell(int row, const std::string& text) {
  if (EditedIsShown()) grid_.SetCellText(row, 1, text);
}

// Notes element, row and item first, even when no editor opens, because the later commit works
// from these and not from the selection. An editor opens only in column 1 of an enabled item, and
// the item's state decides which one.
CellEditor ConfigEditor::Click(int row, int column) {
  edited_ = selected_;
  editRow_ = row;
  editItem_ = RowItem(row);
  if (!editItem_) {
    annotation_.clear();
    return {};
  }
  // Set before the enable and column tests, so a click on a locked row or on a caption still shows
  // the help.
  annotation_ = editItem_->Ref;
  const CVelaCommand* command = ShownCommand();
  const bool advanced = command && command->IsAdvanced();
  if (advanced && row == kAdvancedConfigRow) annotation_ = kOffsetHelp;
  if (advanced && row == kAdvancedConfigRow + 1) annotation_ = kIndexHelp;
  // The item rows after the index row have neither help nor an editor in advanced mode.
  if (advanced && row > kAdvancedConfigRow + 1 && row < kGridItemCount) {
    annotation_.clear();
    return {};
  }
  if (editItem_->Enable == 0 || column != 1) return {};
  if (row == 0 && command && !ModeChoosable(*command)) return {};
  if (editItem_->State == kStateTyped) {
    if (advanced && row == kAdvancedConfigRow) return {CellEditor::Kind::kAdvancedDialog, {}, {}};
    return {CellEditor::Kind::kLineEdit, editItem_->CurrentVal, {}};
  }
  if (editItem_->State == kStateChoice) {
    return {CellEditor::Kind::kChoice, editItem_->CurrentVal, editItem_->Combo};
  }
  return {};
}

}  // namespace jqx
