// Rebuilding commands from the command records read back from a gateway.
#include "model/command.h"
#include "model/decimal.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"

namespace jqx {
namespace {

void SetInt(CVelaCommand* command, int position, int value) {
  command->GetItem(position)->CurrentVal = ToText(value);
}

}  // namespace

// Finds or creates the node for the record's slave address in the list of the current mode, then
// adds the command to it. Records with the same slave address therefore gather under one node, in
// the order they arrive. An unknown mode yields null and changes nothing, so callers that use the
// result must test it.
CVelaCommand* CHartbus::AddUploadedBasics(const UploadedCommand& record) {
  if (mode_ != kModePointToPoint && mode_ != kModeMultiDrop) return nullptr;
  std::vector<CVelaNode*>& nodes = CurrentNodesMutable();
  CVelaNode* node = FindNodeIn(nodes, record.slaveAddress);
  if (!node) {
    node = Register<CVelaNode>(NodeName(record.slaveAddress));
    node->SetAddress(record.slaveAddress);
    nodes.push_back(node);
  }
  CVelaCommand* command = node->AddHartCommand(record.hartNumber);
  command->SetCommandIndex(record.commandIndex);
  command->GetItem(kPosOutputMode)->SelectByCode(record.outputModeCode);
  SetInt(command, kPosSendAddress, record.sendStart);
  SetInt(command, kPosSendBytes, record.sendLength);
  SetInt(command, kPosReceiveAddress, record.receiveStart);
  SetInt(command, kPosReceiveBytes, record.receiveLength);
  command->RefreshDerivedValues();
  // Written after the refresh, so the item ends up with the index from the gateway whatever the
  // refresh does to it.
  SetInt(command, kPosCommandIndex, record.commandIndex);
  return command;
}

void CHartbus::AddUploadedCommand(const UploadedCommand& record) {
  AddUploadedBasics(record);
}

void CHartbus::AddUploadedCommandEx(const UploadedCommandEx& record) {
  CVelaCommand* command = AddUploadedBasics(record);
  if (!command) return;
  command->GetItem(kPosConfigMode)->CurrentVal = record.advanced ? "Advanced" : "Basic";
  if (record.entries.empty()) {
    // Without entries, only the length of the first byte entry is set; the count and the other
    // fields stay as the new command has them.
    ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetLength("1");
    return;
  }
  // A gateway may hold more entries than a new command has positions for:
  // grow the list rather than fold the surplus into the last entry.
  command->GrowTo(kPosFirstByteEntry + static_cast<int>(record.entries.size()));
  // Every entry in use carries the total number of entries, so the same text goes into each one.
  const std::string count = ToText(static_cast<long long>(record.entries.size()));
  for (std::size_t k = 0; k < record.entries.size(); ++k) {
    const UploadedByteEntry& source = record.entries[k];
    ByteEntry entry(*command->GetItem(kPosFirstByteEntry + static_cast<int>(k)));
    entry.SetInUse(1);
    entry.SetSwap((source.code >> 6) & 1);
    // Removes the swap bit and then bit 7, leaving the offset. Code 0xC5 is 197: the swap flag is
    // 1, and 197 - 64 - 128 gives offset 5. Code 0x85 is 133: no swap, and 133 - 0 - 128 gives 5
    // as well.
    entry.SetOffset(ToText(source.code - (source.code & 0x40) - 128));
    entry.SetAddress(ToText(source.address));
    entry.SetEnableCount(count);
    entry.SetLength(ToText(source.length));
  }
}

}  // namespace jqx
