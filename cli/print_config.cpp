/*
 * Prints a configuration by having the model fill a text tree, which is then walked depth first
 * from the root. An element with a record gets a fresh grid, whose rows appear one level deeper
 * than the element's heading and ahead of its children.
 */
#include "cli/print_config.h"

#include <string>

#include "cli/text_grid.h"
#include "cli/text_tree.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"

namespace jqx::cli {
namespace {

std::string Indent(int depth) {
  return std::string(static_cast<std::size_t>(depth) * 4, ' ');
}

void PrintGrid(const TextGrid& grid, int depth, std::ostream& out) {
  for (const auto& [row, cells] : grid.Rows()) {
    // Rows can exist without text, for instance when just an item was set, and would print as a
    // bare colon.
    if (cells.label.empty() && cells.value.empty()) continue;
    out << Indent(depth) << cells.label << ": " << cells.value;
    if (cells.item && cells.item->Enable == 0) out << "  (disabled)";
    out << '\n';
  }
}

void PrintByteEntries(const CVelaCommand& command, int depth, std::ostream& out) {
  const int count = command.ByteEntryCount();
  for (int k = 0; k < count; ++k) {
    // Byte entries sit at consecutive item positions from kPosFirstByteEntry. The index starts at
    // 0 but the printed number at 1.
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    out << Indent(depth) << "Byte entry " << k + 1 << ": address " << entry.Address() << ", offset "
        << entry.Offset() << ", length " << entry.Length() << (entry.Swap() ? ", swapped" : "")
        << (entry.InUse() ? "" : "  (not in use)") << '\n';
  }
}

// The grid rows of whatever a tree element stands for.
void PrintRecord(const TreeRecord& record, int depth, std::ostream& out) {
  TextGrid grid;
  // The listing shows no cell colours, so the catalogue is not asked.
  ShowElementItems(record.kind, record.object, grid, true);
  PrintGrid(grid, depth, out);
  if (record.kind == kKindCommand) {
    // The object pointer does not carry its type; the kind tested above is what makes this cast
    // valid.
    PrintByteEntries(*static_cast<CVelaCommand*>(record.object), depth, out);
  }
}

void PrintElement(const TextTree& tree, TreeElement element, int depth, std::ostream& out) {
  const TextTree::Element& node = tree.At(element);
  out << Indent(depth) << '[' << node.text << "]\n";
  if (node.record) PrintRecord(*node.record, depth + 1, out);
  for (TreeElement child : tree.Children(element)) PrintElement(tree, child, depth + 1, out);
}

}  // namespace

void PrintConfiguration(CProductZP480& product, std::ostream& out) {
  TextTree tree;
  InsertConfigurationTree(product, tree);
  out << kProductName << '\n';
  for (TreeElement top : tree.Children(kTreeRoot)) PrintElement(tree, top, 1, out);
}

}  // namespace jqx::cli
