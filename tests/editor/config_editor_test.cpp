// The configuration view's logic driven as the window drives it: show an
// element, click a cell, type or choose, and read the grid and the model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "catalogue/catalogue.h"
#include "catalogue/command_selection.h"
#include "editor/config_editor.h"
#include "editor/program_state.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "tests/support/model_fixture.h"
#include "tests/support/recording_grid.h"
#include "tests/support/test_catalogue.h"

namespace jqx {
namespace {

using test::Field;

// Command 3 has response fields in the test catalogue, command 48 none.
class ConfigEditorTest : public test::ModelTest {
 protected:
  // The node and its command go straight into the model, so setting up counts no step. The three
  // fields given for command 3 are what lets its mode cell open for a choice between Basic and
  // Advanced.
  void SetUp() override {
    ModelTest::SetUp();
    ResetProgramState();
    SetUserPrompt(&prompt);
    test::InstallCatalogue({Field(3, 0, 1), Field(3, 1, 4), Field(3, 5, 4)});
    node = hart().AddNode();
    command = node->AddHartCommand(3);
    editor.SetChangeSink([this](ConfigChange) { ++steps; });
  }
  // The catalogue is reached through TheCatalogue() and outlives the fixture, so fields installed
  // here would otherwise still be there for the next test.
  void TearDown() override { ResetCatalogue(); }

  // Shows an element as a tree selection does.
  void Select(int kind, CVelaObject* object) {
    // Each record is held by its own pointer for the whole test: the editor gets a plain pointer
    // to it, which must stay valid when a later Select makes the vector grow.
    records.push_back(std::make_unique<TreeRecord>(kind, object));
    editor.Show(records.back().get());
  }
  // Clicks a value cell and types text into the line edit it opens.
  int Type(int row, const std::string& text) {
    // The click has to come first: CommitText takes no row and writes to the cell that the last
    // click opened.
    EXPECT_EQ(editor.Click(row, 1).kind, CellEditor::Kind::kLineEdit) << row;
    return editor.CommitText(text);
  }
  // Clicks a value cell and picks the entry with this text from its list.
  bool Choose(int row, const std::string& text) {
    const CellEditor opened = editor.Click(row, 1);
    EXPECT_EQ(opened.kind, CellEditor::Kind::kChoice) << row;
    const auto found = std::find(opened.choices.begin(), opened.choices.end(), text);
    EXPECT_NE(found, opened.choices.end()) << text;
    // CommitChoice takes the position in the list it was offered, so "Advanced" in {"Basic",
    // "Advanced"} is 1. The result is true when the choice means the tree must be rebuilt.
    return editor.CommitChoice(static_cast<int>(found - opened.choices.begin()));
  }
  // Goes through the mode cell as a user would, which also fills the byte entries from the
  // catalogue. The command stays selected afterwards, and an ASSERT_ that fails here ends this
  // helper but not the test calling it.
  void MakeAdvanced() {
    Select(kKindCommand, command);
    Choose(kPosConfigMode, "Advanced");
    ASSERT_TRUE(command->IsAdvanced());
    ASSERT_EQ(product.FormatFlag(), 2);  // saved in the version-2 layout
  }

  // The grid stands before the editor because members are built in this order and the editor is
  // handed the grid when it is built.
  test::RecordingGrid grid;
  ConfigEditor editor{product, TheCatalogue(), grid};
  CVelaNode* node = nullptr;
  CVelaCommand* command = nullptr;
  std::vector<std::unique_ptr<TreeRecord>> records;
  int steps = 0;  // steps the edits recorded
};

// Runs the table on one fixture, so a row starts from the values the rows above left: "2999" is
// refused while the cell holds "3002", and "3002" must come back.
TEST_F(ConfigEditorTest, TypedValuesAreCheckedAndDeriveTheirNeighbours) {
  struct Case {
    int kind;
    // The row in the grid is also the item's index in the object shown, which is why the same
    // number serves CellText and GetItem.
    int row;
    std::string typed;
    int code;
    int derivedRow;  // -1: none
    std::string derived;
  };
  // The derived values follow from two bytes to a register: send address 3002 is (3002 - 3000) / 2
  // = 1, receive address 1599 is 1599 / 2 = 799 rounded down, and 255 bytes need 128 words,
  // rounded up.
  const Case cases[] = {
      {kKindCommand, kPosSendAddress, "3001", kResultOk, kPosSendRegister, "0"},
      {kKindCommand, kPosSendAddress, "3002", kResultOk, kPosSendRegister, "1"},
      {kKindCommand, kPosSendAddress, "2999", kResultOutOfRange, -1, ""},
      {kKindCommand, kPosSendBytes, "255", kResultOk, kPosSendWords, "128"},
      {kKindCommand, kPosSendBytes, "256", kResultOutOfRange, -1, ""},
      {kKindCommand, kPosReceiveAddress, "1599", kResultOk, kPosReceiveRegister, "799"},
      {kKindCommand, kPosReceiveBytes, "-1", kResultIllegalChar, -1, ""},
      {kKindHartbus, kHartPollDelay, "12a", kResultIllegalChar, -1, ""},
      {kKindHartbus, kHartResponseTimeout, "", kResultItemEmpty, -1, ""},
      {kKindHartbus, kHartPollDelay, "65535", kResultOk, -1, ""},
      {kKindFieldbus, kModbusSlaveAddress, "248", kResultOutOfRange, -1, ""},
      {kKindFieldbus, kModbusRetries, "14", kResultOk, -1, ""},
  };
  for (const Case& c : cases) {
    CVelaObject* object = c.kind == kKindCommand   ? static_cast<CVelaObject*>(command)
                          : c.kind == kKindHartbus ? static_cast<CVelaObject*>(&hart())
                                                   : static_cast<CVelaObject*>(&fieldbus());
    Select(c.kind, object);
    const std::string before = grid.CellText(c.row, 1);
    // Messages and steps are emptied for each row, so the checks below see what this one value
    // caused.
    prompt.messages.clear();
    steps = 0;
    EXPECT_EQ(Type(c.row, c.typed), c.code) << c.typed;
    // A refused value gives exactly one message, puts the old text back in the cell and records no
    // step.
    if (c.code != kResultOk) {
      EXPECT_EQ(prompt.messages, std::vector<std::string>{ResultText(c.code)}) << c.typed;
      EXPECT_EQ(grid.CellText(c.row, 1), before) << c.typed;
      EXPECT_EQ(steps, 0) << c.typed;
      continue;
    }
    EXPECT_EQ(grid.CellText(c.row, 1), c.typed);
    EXPECT_EQ(grid.items[c.row]->CurrentVal, c.typed);
    // Typing the value a cell already holds is accepted but changes nothing, so it records no
    // step.
    EXPECT_EQ(steps, c.typed != before ? 1 : 0) << c.typed;
    if (c.derivedRow >= 0) {
      EXPECT_EQ(grid.CellText(c.derivedRow, 1), c.derived) << c.typed;
      // The neighbour must be updated in the model too, not just drawn in the grid.
      EXPECT_EQ(command->GetItem(c.derivedRow)->CurrentVal, c.derived) << c.typed;
    }
  }
}

TEST_F(ConfigEditorTest, NodeAddressRenamesTheNodeOrIsRefused) {
  // Multi-drop comes first because point to point holds one node, and the fixture has already
  // added that one.
  hart().SetMode(kModeMultiDrop);
  CVelaNode* first = hart().AddNode();
  CVelaNode* second = hart().AddNode();
  Select(kKindNode, second);
  CVelaNode* renamed = nullptr;
  ASSERT_EQ(editor.Click(0, 1).kind, CellEditor::Kind::kLineEdit);
  EXPECT_EQ(editor.CommitText("9", &renamed), kResultOk);
  EXPECT_EQ(renamed, second);
  EXPECT_EQ(second->GetName(), "Node(9)");
  editor.Click(0, 1);
  // The pointer still holds the second node from the commit before, so finding it null afterwards
  // shows that a refused address clears it.
  EXPECT_EQ(editor.CommitText(first->GetItem(0)->CurrentVal, &renamed), kResultNodeAddressRepeat);
  EXPECT_EQ(renamed, nullptr);
  EXPECT_EQ(prompt.messages.back(), "Node address  repeat");
  EXPECT_EQ(grid.CellText(0, 1), "9");
}

TEST_F(ConfigEditorTest, ClicksThatOpenNothing) {
  Select(kKindCommand, command);
  EXPECT_EQ(editor.Click(2, 0).kind, CellEditor::Kind::kNone);  // the name column
  // The name column opens no editor, but the click still moves the annotation to that row's item.
  EXPECT_EQ(editor.Annotation(), command->GetItem(2)->Ref);
  EXPECT_EQ(editor.Click(3, 1).kind, CellEditor::Kind::kNone);  // a grey (derived) cell
  EXPECT_EQ(grid.Colour(3, 1), kCellShaded);
  EXPECT_EQ(editor.Click(20, 1).kind, CellEditor::Kind::kNone);  // below the items
  // A click below the items empties the annotation instead of leaving the text of the row clicked
  // before.
  EXPECT_EQ(editor.Annotation(), "");
  // Without response fields in the catalogue the mode is shaded and closed.
  CVelaCommand* other = node->AddHartCommand(48);
  Select(kKindCommand, other);
  EXPECT_EQ(grid.Colour(0, 1), kCellShaded);
  EXPECT_EQ(editor.Click(0, 1).kind, CellEditor::Kind::kNone);
  // Going back to command 3 must undo the shading that command 48 left on the same cell.
  Select(kKindCommand, command);
  EXPECT_EQ(grid.Colour(0, 1), kCellWhite);
  EXPECT_EQ(editor.Click(0, 1).choices, (std::vector<std::string>{"Basic", "Advanced"}));
}

TEST_F(ConfigEditorTest, AdvancedThenBasicAsksAndOnlyOkDropsTheEntries) {
  MakeAdvanced();
  EXPECT_TRUE(editor.ConfigurationButtonShown());
  EXPECT_EQ(grid.CellText(6, 0), "Receive Data Project Configuration");
  EXPECT_EQ(editor.Click(6, 1).kind, CellEditor::Kind::kAdvancedDialog);
  EXPECT_EQ(editor.Annotation(), "The offset configuration of the command byte");
  const int entries = command->ByteEntryCount();
  ASSERT_GT(entries, 0);

  // Cancel must leave everything as it was: the mode, the number of entries and the text in the
  // cell, although "Basic" had been picked from the list.
  prompt.Script({Answer::kCancel});
  Choose(kPosConfigMode, "Basic");
  EXPECT_EQ(prompt.questions.back(), kBasicWarning);
  EXPECT_TRUE(command->IsAdvanced());
  EXPECT_EQ(command->ByteEntryCount(), entries);
  EXPECT_EQ(grid.CellText(0, 1), "Advanced");

  // Choosing "Advanced" again keeps the entries as they are.
  ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetAddress("77");
  Choose(kPosConfigMode, "Advanced");
  EXPECT_EQ(ByteEntry(*command->GetItem(kPosFirstByteEntry)).Address(), "77");

  // Yes drops the entries and brings back the basic rows. The receive length starts again at 0 and
  // can be typed, while the row below it is derived and stays shaded.
  prompt.Script({Answer::kYes});
  Choose(kPosConfigMode, "Basic");
  EXPECT_FALSE(command->IsAdvanced());
  EXPECT_EQ(command->ByteEntryCount(), 0);
  EXPECT_EQ(grid.CellText(0, 1), "Basic");
  EXPECT_EQ(grid.CellText(6, 0), "Receiving memory starting address");
  EXPECT_EQ(grid.CellText(8, 0), "Receive data length (BYTE)");
  EXPECT_EQ(grid.CellText(8, 1), "0");
  EXPECT_EQ(grid.Colour(8, 1), kCellWhite);
  EXPECT_EQ(grid.Colour(9, 1), kCellShaded);
  EXPECT_FALSE(editor.ConfigurationButtonShown());
}

TEST_F(ConfigEditorTest, AdvancedDialogStoresItsResult) {
  MakeAdvanced();
  // Forgets the step of switching to Advanced, so that the 1 expected below belongs to
  // CloseAdvanced alone.
  steps = 0;
  const AdvancedSession session = editor.OpenAdvanced();
  EXPECT_EQ(session.hartNumber, 3);
  TheCatalogue().Record(3, 0).selected = 1;  // the dialog maps "Byte 0" as well
  // The selected flag and the count of mapped blocks are kept separately, so whoever changes one
  // must change the other. With "Byte 0" added, all three fields from SetUp are mapped and the
  // command ends up with three entries.
  TheCatalogue().MappedBlockCount(3) += 1;
  editor.CloseAdvanced(true);
  EXPECT_EQ(command->ByteEntryCount(), 3);
  EXPECT_EQ(steps, 1);
}

TEST_F(ConfigEditorTest, ModeSwitches) {
  Select(kKindHartbus, &hart());
  EXPECT_FALSE(Choose(kHartRetries, "5"));
  EXPECT_TRUE(Choose(kHartNetworkMode, "Multi-drop"));  // the tree is rebuilt
  EXPECT_EQ(hart().GetMode(), kModeMultiDrop);
  EXPECT_EQ(grid.CellText(kHartNetworkMode, 1), "Multi-drop");
  // Picking the mode already in force asks for no rebuild of the tree.
  EXPECT_FALSE(Choose(kHartNetworkMode, "Multi-drop"));

  Select(kKindFieldbus, &fieldbus());
  // The retries cell depends on this choice: "Keep" shades and closes it, "Set to zero" opens it
  // again.
  Choose(kModbusClearAfterTimeout, "Keep");
  EXPECT_EQ(grid.Colour(kModbusRetries, 1), kCellShaded);
  EXPECT_EQ(editor.Click(kModbusRetries, 1).kind, CellEditor::Kind::kNone);
  Choose(kModbusClearAfterTimeout, "Set to zero");
  EXPECT_EQ(grid.Colour(kModbusRetries, 1), kCellWhite);
  Choose(0, "User Config");
  EXPECT_EQ(fieldbus().GetMode(), kModeUserConfig);
  EXPECT_EQ(grid.CellText(0, 1), "User Config");
  // The list for User Config has fewer rows, so names left over from the longer list must be
  // wiped.
  EXPECT_EQ(grid.CellText(kModbusSlaveAddress, 0), "");  // the shorter list is shown
  EXPECT_GT(steps, 0);
}

TEST_F(ConfigEditorTest, NodesAndCommandsAddedAndDeleted) {
  Select(kKindHartbus, &hart());
  EXPECT_FALSE(editor.Enables().addNode);  // point to point holds one node
  EXPECT_EQ(editor.AddNode(), nullptr);
  Select(kKindNode, node);
  EXPECT_TRUE(editor.Enables().addCommand);
  EXPECT_TRUE(editor.Enables().deleteNode);
  std::optional<CommandSelection> selection = editor.PrepareAddCommands();
  ASSERT_TRUE(selection.has_value());
  // The node already has command 3, so it cannot be picked again, yet it counts as chosen before
  // anything is picked.
  EXPECT_FALSE(selection->Available(3));
  EXPECT_EQ(selection->ChosenCount(), 1);
  selection->Open();
  selection->Choose(0);  // command 0
  selection->Choose(1);  // command 1
  selection->Accept();
  editor.FinishAddCommands(&*selection);
  ASSERT_EQ(node->GetCommandCount(), 3);
  // New commands go behind the existing one in the order chosen: HART command 0 at index 1 and
  // command 1 at index 2.
  EXPECT_EQ(node->GetCommand(1)->HartNumber(), 0);
  EXPECT_EQ(node->GetCommand(2)->GetItem(kPosCommandIndex)->CurrentVal, "2");

  Select(kKindCommand, node->GetCommand(0));
  EXPECT_TRUE(editor.Enables().deleteCommand);
  EXPECT_TRUE(editor.DeleteSelectedCommand());
  // Deleting the first command renumbers the rest, so the command that had index 1 now carries
  // "0".
  EXPECT_EQ(node->GetCommand(0)->GetItem(kPosCommandIndex)->CurrentVal, "0");
  EXPECT_FALSE(editor.DeleteSelectedCommand());  // nothing selected any more
  Select(kKindNode, node);
  EXPECT_TRUE(editor.DeleteSelectedNode());
  EXPECT_TRUE(hart().P2PNodes().empty());
  Select(kKindHartbus, &hart());
  EXPECT_TRUE(editor.Enables().addNode);
  EXPECT_NE(editor.AddNode(), nullptr);
}

TEST_F(ConfigEditorTest, DownloadAndAutoMapQuestions) {
  node->AddHartCommand(0);  // both commands' data start at the same addresses
  // With four bytes each from address 0, both receive blocks cover bytes 0 to 3, which is the
  // conflict the download asks about. After mapping, the second block starts at 4, right behind
  // the first.
  for (CVelaCommand* each : node->Commands()) each->GetItem(kPosReceiveBytes)->CurrentVal = "4";
  editor.PrepareDownload();  // answered No: nothing is mapped
  EXPECT_EQ(prompt.questions, std::vector<std::string>{kConflictQuestion});
  EXPECT_EQ(node->GetCommand(1)->GetItem(kPosReceiveAddress)->CurrentVal, "0");
  prompt.Script({Answer::kYes});
  editor.PrepareDownload();
  EXPECT_EQ(node->GetCommand(1)->GetItem(kPosReceiveAddress)->CurrentVal, "4");
  // The list is emptied so that it shows whether the next call asks anything.
  prompt.questions.clear();
  editor.PrepareDownload();  // no conflict left: no question
  EXPECT_TRUE(prompt.questions.empty());

  EXPECT_FALSE(editor.AskAndAutoMap());  // Cancel
  EXPECT_EQ(prompt.questions, std::vector<std::string>{kAutoMapQuestion});
  prompt.Script({Answer::kYes});
  EXPECT_TRUE(editor.AskAndAutoMap());
}

}  // namespace
}  // namespace jqx
