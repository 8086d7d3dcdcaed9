// The Config menu's edits of the configuration's structure: nodes and
// commands added and deleted, automatic mapping and the check before a
// download.
#include "catalogue/catalogue.h"
#include "catalogue/command_selection.h"
#include "editor/config_editor.h"
#include "mapping/auto_map.h"
#include "mapping/occupancy.h"
#include "model/command.h"
#include "model/node.h"
#include "model/product.h"
#include "model/user_prompt.h"

namespace jqx {
namespace {

// Shared by AskAndAutoMap and PrepareDownload, so both mappings carry the same name as a step.
constexpr const char* kAutoMapStep = "Auto Mapping";

}  // namespace

CVelaNode* ConfigEditor::SelectedNode() const {
  return selected_.kind == kKindNode ? static_cast<CVelaNode*>(selected_.object) : nullptr;
}

// When the bus adds no node, the result is null and Record finds no difference. The enables are
// worked out again because the new node may have been the last one allowed.
CVelaNode* ConfigEditor::AddNode() {
  CVelaNode* node = nullptr;
  Record("Add node", [&] { node = product_.Hartbus().AddNode(); });
  ComputeEnables();
  return node;
}

bool ConfigEditor::DeleteSelectedNode() {
  CVelaNode* node = SelectedNode();
  bool removed = false;
  Record("Delete node", [&] { removed = node && product_.Hartbus().RemoveNode(node) == 1; });
  // The selection still points at the removed node, so it is dropped together with the edited
  // item.
  if (removed) Clear();
  return removed;
}

std::optional<CommandSelection> ConfigEditor::PrepareAddCommands() const {
  const CVelaNode* node = SelectedNode();
  if (!node) return std::nullopt;
  CommandSelection selection;
  for (const CVelaCommand* command : node->Commands()) {
    // A number outside 0 to kCatalogueCommands - 1 has no place in the selection, so no dialog is
    // offered at all.
    if (command->HartNumber() < 0 || command->HartNumber() >= kCatalogueCommands) {
      return std::nullopt;
    }
    selection.SetAvailable(command->HartNumber(), false);
  }
  selection.SetChosenCount(product_.Hartbus().GetCommandCount());
  return selection;
}

// Adds the accepted numbers in ascending order and renumbers once after the last, all as a single
// step.
void ConfigEditor::FinishAddCommands(const CommandSelection* accepted) {
  CVelaNode* node = SelectedNode();
  if (node && accepted) {
    Record("Add command", [&] {
      for (int number = 0; number < kCatalogueCommands; ++number) {
        if (accepted->Available(number)) node->AddHartCommand(number);
      }
      product_.Hartbus().RenumberCurrent();
    });
  }
  Clear();
}

bool ConfigEditor::DeleteSelectedCommand() {
  CVelaCommand* command = ShownCommand();
  if (!command) return false;
  bool removed = false;
  Record("Delete command", [&] {
    CHartbus& hart = product_.Hartbus();
    // The command does not say which node holds it, so each current node is asked to remove it
    // until one does.
    for (CVelaNode* node : hart.CurrentNodes()) {
      if (node->RemoveCommand(command) == 1) {
        hart.RenumberCurrent();
        removed = true;
        // Leaves only the lambda; Record then still compares the fields and hands on the step.
        return;
      }
    }
  });
  if (removed) Clear();
  return removed;
}

void ConfigEditor::RefreshIfCommandShown() {
  if (ShownCommand()) Redraw();
}

bool ConfigEditor::AskAndAutoMap() {
  if (UserPrompt().AskYesNoCancel(kAutoMapQuestion) != Answer::kYes) return false;
  Record(kAutoMapStep, [this] { AutoMap(product_.Hartbus()); });
  RefreshIfCommandShown();
  return true;
}

void ConfigEditor::PrepareDownload() {
  // Without a conflict nothing is asked, and any answer but Yes leaves the mapping as it is.
  if (CheckConflicts(product_.Hartbus()) != 1) return;
  if (UserPrompt().AskYesNo(kConflictQuestion) != Answer::kYes) return;
  Record(kAutoMapStep, [this] { AutoMap(product_.Hartbus()); });
  RefreshIfCommandShown();
}

}  // namespace jqx
