/*
 * Writes a product's configuration into sheets through ISheet. The two bus exports lay their items
 * out as columns with ExportItems. ExportNodes walks the commands of the current nodes, giving
 * each a row on one sheet and, when it has byte entries, a block on the other; AdvancedPosition
 * carries the place of the next block from command to command. Configuration values mostly pass
 * through WriteValue, which picks number or text.
 */
#include "model/sheet_export.h"

#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"

namespace jqx {
namespace {

constexpr int kFirstReceiveItem = kPosReceiveAddress;
constexpr int kLastReceiveItem = kPosReceiveWords;
constexpr int kExportedPositions = 15;  // positions 0 to 14

void ExportItems(ISheet& sheet, const std::vector<CVelaItem*>& items, int firstColumn) {
  int column = firstColumn;
  for (const CVelaItem* item : items) {
    sheet.WriteText(1, column, item->Name);
    WriteValue(sheet, 2, column, item->CurrentVal);
    ++column;
  }
}

// Where the next advanced block goes.
struct AdvancedPosition {
  int row = 1;
  // Counts the commands without a block too, so the index written in a block is the command's
  // place in the whole walk, from 0.
  int exportedCommands = 0;
};

void ExportAdvancedBlock(ISheet& sheet, const CVelaCommand& command, AdvancedPosition& position) {
  const int entries = command.ByteEntryCount();
  if (entries == 0) return;
  int row = position.row;
  sheet.WriteText(row, 1, kCommandIndexName);
  sheet.WriteNumber(row, 2, position.exportedCommands);
  sheet.WriteText(row, 3, "Command ID");
  sheet.WriteNumber(row, 4, command.HartNumber());
  ++row;
  int column = 1;
  for (const char* title : {"Bytes", "Memory Address", "Modbus register address", "Byte swap"}) {
    sheet.WriteText(row, column++, title);
  }
  for (int k = 0; k < entries; ++k) {
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    WriteValue(sheet, ++row, 1, ByteEntryLabel(ToInt(entry.Offset()), ToInt(entry.Length())));
    const long long address = ToInt(entry.Address());
    sheet.WriteNumber(row, 2, static_cast<double>(address));
    // The register address is half the memory address, with the remainder dropped: 101 gives 50.
    sheet.WriteNumber(row, 3, static_cast<double>(address / 2));
    sheet.WriteText(row, 4, entry.Swap() ? "Register swap" : "No swap");
  }
  // A block starting in row 1 with two entries has its titles in row 2 and the entries in rows 3
  // and 4; the next block then starts in row 6.
  position.row = row + 2;  // an empty row before the next block
}

void ExportCommandRow(ISheet& sheet, int row, const CVelaNode& node, const CVelaCommand& command) {
  const CVelaItem* address = node.GetItem(0);
  // A node without an address item leaves this cell empty, since WriteValue writes nothing for an
  // empty string.
  WriteValue(sheet, row, 1, address ? address->CurrentVal : std::string());
  sheet.WriteNumber(row, 2, command.HartNumber());
  const bool advanced = command.IsAdvanced();
  const int positions = std::min(kExportedPositions, command.GetItemCount());
  for (int position = 0; position < positions; ++position) {
    // Skipping leaves the cells empty rather than moving later positions left: position 10 stays
    // in column 13 for both kinds of command.
    if (advanced && position >= kFirstReceiveItem && position <= kLastReceiveItem) continue;
    WriteValue(sheet, row, 3 + position, command.GetItem(position)->CurrentVal);
  }
}

}  // namespace

void WriteValue(ISheet& sheet, int row, int column, const std::string& value) {
  if (value.empty()) return;
  const int number = ToInt(value);
  // Only text that survives the trip to int and back unchanged becomes a number, so "007" stays
  // text and keeps its zeros.
  if (ToText(number) == value) {
    sheet.WriteNumber(row, column, number);
  } else {
    sheet.WriteText(row, column, value);
  }
}

std::string ByteEntryLabel(int offset, int length) {
  if (offset == kCommandStatusOffset) return kCommandStatusLabel;
  return ByteRangeText(offset, length);
}

void ExportFieldbus(const CProductZP480& product, ISheet& sheet) {
  const CProfilebus& bus = product.Fieldbus();
  const CVelaItem& mode = bus.ModeItem();
  sheet.WriteText(1, 1, mode.Name);
  sheet.WriteText(2, 1, mode.CurrentVal);
  // Without a list for the current mode, only the mode itself is written.
  if (const std::vector<CVelaItem*>* list = bus.CurrentList()) ExportItems(sheet, *list, 2);
}

void ExportHartbus(const CProductZP480& product, ISheet& sheet) {
  ExportItems(sheet, product.Hartbus().Items(), 1);
}

void ExportNodes(const CProductZP480& product, ISheet& commands, ISheet& advanced) {
  AdvancedPosition position;
  int row = 2;
  for (const CVelaNode* node : product.Hartbus().CurrentNodes()) {
    for (const CVelaCommand* command : node->Commands()) {
      ExportCommandRow(commands, row++, *node, *command);
      ExportAdvancedBlock(advanced, *command, position);
      ++position.exportedCommands;
    }
  }
}

}  // namespace jqx
