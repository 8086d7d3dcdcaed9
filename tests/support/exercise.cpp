/*
 * Drives a loaded configuration through the calls that show, check and query it: first the
 * fieldbus, then the Hart bus with the nodes of both lists and their commands. Most results are
 * dropped, as the point is that the calls finish; only nodes, commands and grid rows are counted
 * for the caller. The configuration is not left as it was, so callers must save what they want to
 * compare beforehand.
 */
#include "tests/support/exercise.h"

#include "model/command.h"
#include "model/node.h"
#include "model/product.h"
#include "tests/support/recording_grid.h"

namespace jqx::test {
namespace {

// Hands out a new element number for each insertion, starting at 1, and ignores the records.
class NullTree : public ITreeView {
 public:
  TreeElement InsertElement(TreeElement, const std::string&, int, int) override { return ++next_; }
  void SetElementRecord(TreeElement, TreeRecord*) override {}

 private:
  TreeElement next_ = 0;
};

void ExerciseNode(CVelaNode& node, ExerciseSummary& summary) {
  RecordingGrid grid;
  node.ShowItems(grid);
  node.Validate();
  ++summary.nodes;
  for (CVelaCommand* command : node.Commands()) {
    RecordingGrid commandGrid;
    summary.rows += command->ShowItems(commandGrid, true);
    ++summary.commands;
    command->Validate();
    command->ByteEntryCount();
    command->GetItemCode(kPosOutputMode);
    command->RefreshDerivedValues();
  }
}

void ExerciseFieldbus(CProfilebus& bus) {
  RecordingGrid grid;
  bus.ShowItems(grid);
  bus.GetRetries();
  bus.GetClearCode();
  for (int position = 0; position <= 10; ++position) {
    bus.GetItemCode(position);
    bus.GetIntInMode(position);
  }
  bus.ApplyTimeoutRule();
}

void ExerciseHartbus(CHartbus& bus, ExerciseSummary& summary) {
  RecordingGrid grid;
  bus.ShowItems(grid);
  NullTree tree;
  bus.InsertNodes(tree, kTreeRoot, true);
  bus.GetCommandCount();
  bus.CanAddCommand();
  bus.FindFreeAddress();
  for (int position = 0; position <= 6; ++position) bus.GetItemCode(position);
  for (CVelaNode* node : bus.P2PNodes()) ExerciseNode(*node, summary);
  for (CVelaNode* node : bus.MultiNodes()) ExerciseNode(*node, summary);
  // Renumbering and adding a node come last, after both lists have been walked and counted; the
  // added node is therefore not in the summary.
  bus.RenumberCurrent();
  if (bus.CanAddNode()) bus.AddNode();
}

}  // namespace

ExerciseSummary ExerciseConfiguration(CProductZP480& product) {
  ExerciseSummary summary;
  product.SaveToString();
  ExerciseFieldbus(product.Fieldbus());
  ExerciseHartbus(product.Hartbus(), summary);
  // Saves again because the calls above may have changed the configuration.
  product.SaveToString();
  return summary;
}

}  // namespace jqx::test
