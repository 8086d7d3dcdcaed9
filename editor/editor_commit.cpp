// Storing what was typed or chosen in a cell: the accepted ranges, the
// derived values, the fieldbus and network mode switches and the
// Basic/Advanced switch of a command.
#include <algorithm>

#include "catalogue/catalogue.h"
#include "editor/config_editor.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"
#include "model/result_codes.h"
#include "model/user_prompt.h"

namespace jqx {
namespace {

// Not a wildcard: CheckTypedValue passes this same value for every element but the fieldbus, and
// the table is matched by equality.
constexpr int kAnyMode = -1;

// Typed values checked by element, fieldbus mode and row; any other row
// takes any text.
struct TypedRange {
  int kind;
  int mode;
  int row;
  long long minimum;
  long long maximum;
};
// A fieldbus entry counts only while its mode is the current one. With Modbus slave active, a
// typed address of 300 is checked against 1 to 247; the Profibus entries are passed over.
constexpr TypedRange kTypedRanges[] = {
    {kKindFieldbus, kModeModbusSlave, kModbusSlaveAddress, 1, 247},
    {kKindFieldbus, kModeModbusSlave, kModbusRetries, 1, 14},
    {kKindFieldbus, kModeProfibusSlave, kProfibusSlaveAddress, 0, 99},
    {kKindFieldbus, kModeProfibusSlave, kProfibusRetries, 1, 14},
    {kKindHartbus, kAnyMode, kHartPollDelay, 256, 65535},
    {kKindHartbus, kAnyMode, kHartResponseTimeout, 256, 65535},
    {kKindCommand, kAnyMode, kPosSendAddress, kSendAreaStart, 3999},
    {kKindCommand, kAnyMode, kPosSendBytes, 0, 255},
    {kKindCommand, kAnyMode, kPosReceiveAddress, 0, 1599},
    {kKindCommand, kAnyMode, kPosReceiveBytes, 0, 255},
};

constexpr const char* kPointToPoint = "Point to point";
constexpr const char* kMultiDrop = "Multi-drop";

// Captions of rows 6 to 9 when a command goes back to basic mode.
const char* const kBasicReceiveCaptions[] = {
    "Receiving memory starting address", "Number of Modbus registers receives the start address",
    "Receive data length (BYTE)", "Receive data length (WORD)"};

// The Edit menu's name of a value stored into an item.
std::string SetText(const CVelaItem& item, const std::string& value) {
  return "Set " + item.Name + " to " + value;
}

// Walks the modes from Modbus slave to Profibus slave, which relies on their numbers being
// consecutive. A text that names no mode gives -1, which ApplyChoice treats as no switch.
int FieldbusModeOf(const std::string& text) {
  for (int mode = kModeModbusSlave; mode <= kModeProfibusSlave; ++mode) {
    if (text == FieldbusModeText(mode)) return mode;
  }
  return -1;
}

}  // namespace

// More than a check for row 0 of a node: SetNodeAddress is given the node and the text and renames
// it, so this must run inside the change that Record measures. Other rows are looked up in
// kTypedRanges, and a row without an entry is accepted as typed.
int ConfigEditor::CheckTypedValue(const std::string& text, CVelaNode** renamedNode) {
  if (edited_.kind == kKindNode && editRow_ == 0) {
    auto* node = static_cast<CVelaNode*>(edited_.object);
    const int code = product_.SetNodeAddress(node, text);
    if (code == kResultOk && renamedNode) *renamedNode = node;
    return code;
  }
  const int mode = edited_.kind == kKindFieldbus ? product_.Fieldbus().GetMode() : kAnyMode;
  for (const TypedRange& range : kTypedRanges) {
    if (range.kind == edited_.kind && range.mode == mode && range.row == editRow_) {
      return ValidateNumber(text, range.minimum, range.maximum);
    }
  }
  return kResultOk;
}

int ConfigEditor::CommitText(const std::string& text, CVelaNode** renamedNode) {
  // Cleared before any return, so the caller sees a node only when this very commit renamed one.
  if (renamedNode) *renamedNode = nullptr;
  if (!editItem_ || !edited_.object) return kResultOk;
  int code = kResultOk;
  // The lambda may fill the local code by reference because Record runs it before returning.
  Record(SetText(*editItem_, text), [&] { code = StoreText(text, renamedNode); });
  return code;
}

// A refused text leaves the item alone and the cell goes back to the stored value. An accepted one
// goes to the item first, then to the cell, then to the value derived from it.
int ConfigEditor::StoreText(const std::string& text, CVelaNode** renamedNode) {
  const int code = CheckTypedValue(text, renamedNode);
  if (code != kResultOk) {
    UserPrompt().ShowMessage(ResultText(code));
    SetCell(editRow_, editItem_->CurrentVal);
    return code;
  }
  // Must come before StoreDerivedValue, which reads the number back from the item and not from the
  // text.
  editItem_->CurrentVal = text;
  SetCell(editRow_, text);
  if (CVelaCommand* command = EditedCommand()) {
    const auto* typed =
        std::find(std::begin(kTypedWithDerived), std::end(kTypedWithDerived), editRow_);
    if (typed != std::end(kTypedWithDerived)) StoreDerivedValue(*command, editRow_);
  }
  return kResultOk;
}

// Computes the value that depends on this position and stores it in the item at DerivedPosition.
// The item is always updated, the cell only while the edited command is on display.
void ConfigEditor::StoreDerivedValue(CVelaCommand& command, int position) {
  const std::string value = ToText(DerivedValue(position, command.GetItemInt(position)));
  command.GetItem(DerivedPosition(position))->CurrentVal = value;
  SetCell(DerivedPosition(position), value);
}

bool ConfigEditor::CommitChoice(int choice) {
  if (!editItem_ || !edited_.object) return false;
  // With three entries, 0 to 2 are listed, while -1 and 3 are not. An unlisted choice still passes
  // through Record but alters no field, so it makes no step.
  const bool listed = choice >= 0 && choice < static_cast<int>(editItem_->Combo.size());
  bool rebuildTree = false;
  Record(SetText(*editItem_, listed ? editItem_->Combo[static_cast<std::size_t>(choice)] : ""),
         [&] { rebuildTree = StoreChoice(choice, listed); });
  return rebuildTree;
}

bool ConfigEditor::StoreChoice(int choice, bool listed) {
  // The mode row of a command goes its own way: ChooseCommandMode writes the item and the cell
  // itself, and may ask the user first.
  if (CVelaCommand* command = EditedCommand(); command && editRow_ == kPosConfigMode) {
    ChooseCommandMode(*command, choice);
    return false;
  }
  if (editItem_->State != kStateChoice) return false;
  if (!listed) {
    SetCell(editRow_, editItem_->CurrentVal);
    return false;
  }
  // A copy, so the text does not depend on the item's list while ApplyChoice switches modes.
  const std::string chosen = editItem_->Combo[static_cast<std::size_t>(choice)];
  bool rebuildTree = false;
  if (ApplyChoice(chosen, rebuildTree)) editItem_->CurrentVal = chosen;
  SetCell(editRow_, editItem_->CurrentVal);
  return rebuildTree;
}

// True tells StoreChoice to put the chosen text into the item, false that the mode switch has
// already dealt with it. rebuildTree is set only when the HART network mode really changes.
bool ConfigEditor::ApplyChoice(const std::string& chosen, bool& rebuildTree) {
  if (edited_.kind == kKindFieldbus) {
    CProfilebus& fieldbus = product_.Fieldbus();
    const int mode = fieldbus.GetMode();
    if (editRow_ == 0) {
      const int chosenMode = FieldbusModeOf(chosen);
      if (chosenMode < 0 || chosenMode == mode) return true;
      fieldbus.SetMode(chosenMode);  // the mode item then holds the chosen text
      Redraw();
      return false;
    }
    const bool modbusClear = mode == kModeModbusSlave && editRow_ == kModbusClearAfterTimeout;
    const bool profibusClear = mode == kModeProfibusSlave && editRow_ == kProfibusClearAfterTimeout;
    if (modbusClear || profibusClear) {
      // Stored here, ahead of StoreChoice, so that the timeout rule runs with the new choice in
      // place.
      editItem_->CurrentVal = chosen;
      fieldbus.ApplyTimeoutRule();
      const int retriesRow =
          modbusClear ? static_cast<int>(kModbusRetries) : static_cast<int>(kProfibusRetries);
      // The retries row is recoloured only while the fieldbus is on display; otherwise the same
      // row belongs to another element. Shading marks an item that is not enabled, for which Click
      // opens no editor.
      if (const CVelaItem* retries = RowItem(retriesRow); retries && EditedIsShown()) {
        grid_.SetCellColour(retriesRow, 1, retries->Enable == 1 ? kCellWhite : kCellShaded);
      }
    }
    return true;
  }
  if (edited_.kind == kKindHartbus && editRow_ == kHartNetworkMode) {
    CHartbus& hart = product_.Hartbus();
    // A text that is neither caption gives -1, and the test for a mode above 0 then skips the
    // switch.
    const int mode =
        chosen == kPointToPoint ? kModePointToPoint : (chosen == kMultiDrop ? kModeMultiDrop : -1);
    if (mode > 0 && mode != hart.GetMode()) {
      hart.SetMode(mode);
      // Has to precede Redraw, which would otherwise draw the old text from the item.
      editItem_->CurrentVal = chosen;
      Redraw();
      rebuildTree = true;
    }
  }
  return true;
}

// Takes the list index: 0 is basic, 1 is advanced. Any other index, the current mode or a declined
// warning changes nothing, and the last line puts the item's own text back into the cell.
void ConfigEditor::ChooseCommandMode(CVelaCommand& command, int choice) {
  const bool advanced = command.IsAdvanced();
  // Choosing the mode the command already has changes nothing: switching to
  // advanced again would replace the byte entries with the default ones.
  if (choice == 1 && !advanced) {
    // The product is told only when the switch succeeded; the grid is redrawn in either case.
    if (SwitchToAdvanced(command, catalogue_) == kResultOk) {
      product_.NoteAdvancedChosen();
    }
    if (EditedIsShown()) Redraw();
  } else if (choice == 0 && advanced) {
    if (UserPrompt().AskOkCancel(kBasicWarningTitle, kBasicWarning) == Answer::kYes) {
      DropAdvancedConfiguration(command);
    }
  }
  SetCell(kPosConfigMode, command.GetItem(kPosConfigMode)->CurrentVal);
}

// Back to basic mode: no byte entry is in use any more and the receive
// block starts empty.
void ConfigEditor::DropAdvancedConfiguration(CVelaCommand& command) {
  command.GetItem(kPosConfigMode)->CurrentVal = "Basic";
  for (int position = kPosReceiveAddress; position <= kPosReceiveWords; ++position) {
    command.GetItem(position)->CurrentVal = "0";
  }
  // The first byte entry carries the count of entries in use and the length, so zeroing these two
  // is enough to retire the whole block.
  ByteEntry first(*command.GetItem(kPosFirstByteEntry));
  first.SetEnableCount("0");
  first.SetLength("0");
  // The model is complete at this point; what follows only repaints the cells that differ in basic
  // mode.
  if (!EditedIsShown()) return;
  // The four captions belong to the rows from kPosReceiveAddress to kPosReceiveWords, so captions,
  // positions and this count must change together.
  for (int k = 0; k < 4; ++k) {
    grid_.SetCellText(kPosReceiveAddress + k, 0, kBasicReceiveCaptions[k]);
    grid_.SetCellText(kPosReceiveAddress + k, 1, "0");
  }
  grid_.SetCellText(kPosCommandIndex, 0, kCommandIndexName);
  grid_.SetCellText(kPosCommandIndex, 1, command.GetItem(kPosCommandIndex)->CurrentVal);
  grid_.SetCellColour(kPosReceiveBytes, 1, kCellWhite);
  grid_.SetCellColour(kPosReceiveWords, 1, kCellShaded);
  grid_.SetCellColour(kPosCommandIndex, 1, kCellShaded);
}

// The dialog works on the catalogue's selection; the command changes only
// when its OK is stored, as one step. A cancelled dialog leaves the
// configuration, and so the steps, as they were.
AdvancedSession ConfigEditor::OpenAdvanced() {
  CVelaCommand* command = ShownCommand();
  if (!command) return {};
  return PrepareAdvancedConfig(*command, catalogue_);
}

// Works on the shown command, so the selection must stay the same from OpenAdvanced to this call.
// Only the accepted path goes through Record.
void ConfigEditor::CloseAdvanced(bool accepted) {
  CVelaCommand* command = ShownCommand();
  if (!command) return;
  if (!accepted) {
    DiscardAdvancedConfig(*command, catalogue_);
    return;
  }
  Record("Advanced Configuration of " + command->GetName(),
         [&] { StoreAdvancedConfig(*command, catalogue_); });
  Redraw();
}

}  // namespace jqx
