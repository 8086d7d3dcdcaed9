/*
 * Builds HART commands from a table of default items and reads their settings back by fixed
 * position in the item list. Each typed address or byte length has a register or word value one
 * position further on. Changing a typed item does not update that value; RefreshDerivedValues has
 * to be run afterwards. Byte entries for advanced mode start at position 15, and the first of them
 * also holds the count in use.
 */
#include "model/command.h"

#include <algorithm>

#include "model/clamped_list.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/item_default.h"
#include "model/result_codes.h"
#include "model/user_prompt.h"

namespace jqx {
namespace {

// The order of the entries must match CommandPosition, since items are found by position alone: an
// entry inserted in the middle would shift the meaning of all that follow. The table is built
// once, on the first call.
const std::vector<ItemDefault>& DefaultCommandItems() {
  static const std::vector<ItemDefault> kItems = {
      {kConfigModeName,
       "Basic",
       kStateChoice,
       1,
       {"Basic", "Advanced"},
       "Configuration Mode: \r\n Basic: Set total bytes configuration of this command \r\n "
       "Advanced: Set single byte configuration of this command"},
      {"Command output mode",
       "Polling output",
       kStateChoice,
       1,
       {"Polling output", "Change-of-state output", "Initialization output", "Disable output"},
       "Command output mode:\r\nChange-of-state output: Send the command when the data changes "
       "in the sending data-buffer.\r\nPolling output: Send the command periodically.\r\n"
       "Initialization output: Send the command only when power on\r\nDisable output: The "
       "command will not be sent."},
      {"Memory starting address of sending data",
       "3000",
       kStateTyped,
       1,
       {},
       "Set starting address of sending data: 3000~3999"},
      {"Modbus register starting address of sending data",
       "0",
       kStateTyped,
       0,
       {},
       "Modbus register starting address of Modbus master writing data: 0~499"},
      {"Sending data length (BYTE)",
       "0",
       kStateTyped,
       1,
       {},
       "Set the byte-length of sending data: 0~255"},
      {"Sending data length (WORD)",
       "0",
       kStateTyped,
       0,
       {},
       "Set the word-length of sending data: 0~127"},
      {"Memory starting address of receiving data",
       "0",
       kStateTyped,
       1,
       {},
       "Set starting address of receiving data: 0~1599"},
      {"Modbus register starting address of receiving data",
       "0",
       kStateTyped,
       0,
       {},
       "Modbus register starting address of Modbus master reading data: 0~799"},
      {"Receiving data length (BYTE)",
       "0",
       kStateTyped,
       1,
       {},
       "Set the byte-length of receiving data: 0~255"},
      {"Receiving data length (WORD)",
       "0",
       kStateTyped,
       0,
       {},
       "Set the word-length of receiving data: 0~127"},
      {kCommandIndexName,
       "0",
       kStateTyped,
       0,
       {},
       "The index of the command in the configured commands list"},
  };
  return kItems;
}

// Command types whose sending length is required.
bool NeedsSendLength(int commandType) {
  // A command's type starts as 0, so the length is required unless another type is set.
  return commandType == 0 || commandType == 1 || commandType == 4 || commandType == 12;
}

// "\ "% s -% s \" data is empty" with the command and item names.
std::string EmptyDataMessage(const std::string& command, const std::string& item) {
  return "\\ \"" + command + " -" + item + " \\\" data is empty";
}

}  // namespace

std::string DefaultItemName(int position) {
  const auto& items = DefaultCommandItems();
  // The table ends at position 10; later positions have no default name.
  if (position < 0 || position >= static_cast<int>(items.size())) return {};
  return items[static_cast<std::size_t>(position)].name;
}

std::string ByteRangeText(long long first, long long count) {
  if (count <= 1) return ToText(first);
  // The last byte is inclusive: first 5 and count 3 give "5-7".
  return ToText(first) + "-" + ToText(first + count - 1);
}

std::string CommandName(int hartNumber) {
  return "Command ID" + ToText(hartNumber);
}

CVelaCommand* CVelaCommand::CreateHart(int hartNumber) {
  auto* command = Register<CVelaCommand>();
  command->SetName(CommandName(hartNumber));
  command->SetHartNumber(hartNumber);
  // The table fills positions 0 to 10, and GrowTo adds blank items up to position 39, which leaves
  // 25 positions for byte entries.
  for (const ItemDefault& definition : DefaultCommandItems()) {
    command->AddItem(MakeItem(definition));
  }
  command->GrowTo(kNewCommandItems);
  return command;
}

int CVelaCommand::AddItem(CVelaItem* item) {
  // A null item is refused, so the list and itemCount_ grow together.
  if (!item) return 0;
  items_.push_back(item);
  ++itemCount_;
  return 1;
}

void CVelaCommand::GrowTo(int count) {
  while (itemCount_ < count) AddItem(NewItem());
}

CVelaItem* CVelaCommand::GetItem(int position) const {
  return ClampedAt(items_, position);
}

void CVelaCommand::InsertIntoTree(ITreeView& tree, TreeElement parent) {
  InsertWithRecord(tree, parent, name_, kImageCommand, kKindCommand, this);
}

int CVelaCommand::GetItemCode(int position) const {
  const CVelaItem* item = GetItem(position);
  return item ? item->GetCurIndex() : -1;
}

int CVelaCommand::GetItemInt(int position) const {
  return ItemInt(GetItem(position));
}

// Checks only that required values are not empty, not that they are in range. It stops at the
// first empty one, after showing a message that names the command and the item.
int CVelaCommand::Validate() const {
  auto emptyAt = [this](int position) -> const CVelaItem* {
    // The list is read directly because GetItem would test the last item in place of a missing
    // one. A missing item passes as not empty.
    if (items_.size() <= static_cast<std::size_t>(position)) return nullptr;
    const CVelaItem* item = items_[static_cast<std::size_t>(position)];
    return item->CurrentVal.empty() ? item : nullptr;
  };
  for (int position : {kPosOutputMode, kPosSendAddress, kPosSendRegister}) {
    if (const CVelaItem* item = emptyAt(position)) {
      UserPrompt().ShowMessage(EmptyDataMessage(name_, item->Name));
      return kResultItemEmpty;
    }
  }
  if (NeedsSendLength(commandType_)) {
    if (const CVelaItem* item = emptyAt(kPosSendBytes)) {
      UserPrompt().ShowMessage(EmptyDataMessage(name_, item->Name));
      return kResultItemEmpty;
    }
  }
  return kResultOk;
}

void CVelaCommand::Renumber(int& counter) {
  if (CVelaItem* item = GetItem(kPosCommandIndex)) item->CurrentVal = ToText(counter);
  // The counter advances even for a command without items, so the numbers of the commands after it
  // do not depend on that.
  ++counter;
}

void CVelaCommand::RefreshDerivedValues() {
  // With fewer than 11 items, clamped access could overwrite the last item with a value meant for
  // another position.
  if (items_.size() < kGridItemCount) return;
  // Wide arithmetic: values from a file may lie anywhere in the int range.
  for (int position : kTypedWithDerived) {
    // Only the odd positions 3, 5, 7 and 9 are written and only even ones read, so the order of
    // the loop does not matter.
    GetItem(DerivedPosition(position))->CurrentVal =
        ToText(DerivedValue(position, GetItemInt(position)));
  }
}

long long DerivedValue(int position, long long value) {
  switch (position) {
    case kPosSendAddress:
      // Send address 3010 gives register 5, and 3011 gives 5 as well. A start below 3000 gives
      // zero or a negative number.
      return (value - kSendAreaStart) / 2;
    case kPosReceiveAddress:
      return value / 2;
    default:
      // An odd length rounds up: 5 bytes need 3 words. The wide type keeps the addition from
      // overflowing at the largest int.
      return (value + 1) / 2;  // bytes to words
  }
}

bool CVelaCommand::IsAdvanced() const {
  // The text must match exactly; any other value, or an empty item list, means basic mode.
  return !items_.empty() && items_.front()->CurrentVal == "Advanced";
}

int CVelaCommand::ByteEntryCount() const {
  const int positions = static_cast<int>(items_.size()) - kPosFirstByteEntry;
  if (positions <= 0) return 0;
  const int count = ToInt(ConstByteEntry(*items_[kPosFirstByteEntry]).EnableCount());
  // The limit lets callers step from position 15 through the count without running past the list.
  // A new command has 40 - 15 = 25 positions, so a stored count of 40 gives 25, and a negative one
  // gives 0.
  return std::clamp(count, 0, positions);
}

}  // namespace jqx
