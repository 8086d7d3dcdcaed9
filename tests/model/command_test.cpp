/*
 * Exercises a single command on a node: its default items, the values derived from them,
 * validation, display in a grid and lookup. The fixture builds one node with one command, and
 * tests change items by position before calling the method under test. Validation reports through
 * both a result code and the prompt, so tests check the two together.
 */
#include <gtest/gtest.h>

#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "tests/support/model_fixture.h"
#include "tests/support/recording_grid.h"

namespace jqx {
namespace {

class CommandTest : public test::ModelTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because hart() is used right after it.
    ModelTest::SetUp();
    node = hart().AddNode();
    // The number 3 differs from the command's index 0 in the node, so a mix-up of the two would
    // show in the name and in HartNumber.
    command = node->AddHartCommand(3);
  }
  void Set(int position, const std::string& value) {
    command->GetItem(position)->CurrentVal = value;
  }
  std::string At(int position) { return command->GetItem(position)->CurrentVal; }

  CVelaNode* node = nullptr;
  CVelaCommand* command = nullptr;
};

TEST_F(CommandTest, NewCommandDefaults) {
  EXPECT_EQ(command->GetName(), "Command ID3");
  EXPECT_EQ(command->HartNumber(), 3);
  EXPECT_EQ(command->GetItemCount(), 40);
  EXPECT_EQ(At(kPosSendAddress), "3000");
  EXPECT_EQ(At(kPosOutputMode), "Polling output");
  EXPECT_EQ(command->GetItemCode(kPosOutputMode), 0);
  EXPECT_EQ(command->GetItem(kPosSendRegister)->Enable, 0);
  EXPECT_EQ(command->GetItem(14)->Name, "");  // unused blank positions
  EXPECT_EQ(command->ByteEntryCount(), 0);
  EXPECT_EQ(command->Validate(), kResultOk);
  EXPECT_TRUE(prompt.messages.empty());
}

TEST_F(CommandTest, DerivedValues) {
  Set(kPosSendAddress, "3010");
  Set(kPosSendBytes, "5");
  Set(kPosReceiveAddress, "101");
  Set(kPosReceiveBytes, "0");
  // Setting an item does not update the others; this call does. Registers round down, (3010 -
  // 3000) / 2 = 5 and 101 / 2 = 50, while words round up, so 5 bytes make 3 words and 0 bytes
  // none.
  command->RefreshDerivedValues();
  EXPECT_EQ(At(kPosSendRegister), "5");
  EXPECT_EQ(At(kPosSendWords), "3");
  EXPECT_EQ(At(kPosReceiveRegister), "50");
  EXPECT_EQ(At(kPosReceiveWords), "0");
}

TEST_F(CommandTest, ValidateReportsTheFirstEmptyRequiredItem) {
  // Two required items are empty, but validation stops at the first, so a single message is
  // expected.
  Set(kPosSendAddress, "");
  Set(kPosSendBytes, "");
  EXPECT_EQ(command->Validate(), kResultItemEmpty);
  ASSERT_EQ(prompt.messages.size(), 1u);
  EXPECT_EQ(prompt.messages[0],
            "\\ \"Command ID3 -Memory starting address of sending data \\\" data is empty");
  prompt.messages.clear();
  Set(kPosSendAddress, "3000");
  // Validating the node also validates its commands, which brings up the second empty item.
  EXPECT_EQ(node->Validate(), kResultItemEmpty);
  EXPECT_EQ(prompt.messages,
            (std::vector<std::string>{
                "\\ \"Command ID3 -Sending data length (BYTE) \\\" data is empty"}));
  // Which items are required depends on the command type, so the same empty length now passes.
  command->SetCommandType(2);  // a type whose sending length is optional
  EXPECT_EQ(command->Validate(), kResultOk);
}

TEST_F(CommandTest, NodeWithEmptyAddressIsReported) {
  // The command itself is valid here, so the message can only come from the node's own item.
  node->GetItem(0)->CurrentVal = "";
  EXPECT_EQ(node->Validate(), kResultItemEmpty);
  EXPECT_EQ(prompt.messages, (std::vector<std::string>{"\"Hart slave address\"Content is empty"}));
}

TEST_F(CommandTest, ShowItemsFillsElevenRowsAndRecordsTheIndex) {
  Set(kPosCommandIndex, "12");
  Set(kPosConfigMode, "Advanced");
  test::RecordingGrid grid;
  // The return value is the number of rows filled, 0 to 10. Row 10 is blank but counts.
  EXPECT_EQ(command->ShowItems(grid, true), 11);
  EXPECT_EQ(grid.CellText(7, 0), "Command index");
  EXPECT_EQ(grid.CellText(7, 1), "12");
  EXPECT_EQ(grid.CellText(10, 0), "");
  EXPECT_EQ(grid.CellText(5, 0), "Sending data length (WORD)");
}

// The mode can only be chosen for a command with response fields to map.
TEST_F(CommandTest, ConfigurationModeShadedOnlyWithoutResponseFields) {
  for (bool hasFields : {true, false}) {
    test::RecordingGrid grid;
    command->ShowItems(grid, hasFields);
    // Only the value cell of row 0 depends on the flag; row 1 is checked to show that the shading
    // does not spread.
    EXPECT_EQ(grid.Colour(0, 1), hasFields ? kCellWhite : kCellShaded);
    EXPECT_EQ(grid.Colour(1, 1), kCellWhite);
  }
}

TEST_F(CommandTest, FindCommandAndRemove) {
  CVelaCommand* other = node->AddHartCommand(48);
  // The lookup goes by command number, not by index: 48 is found although the node holds only two
  // commands.
  EXPECT_EQ(node->FindCommand(48), other);
  EXPECT_EQ(node->FindCommand(7), nullptr);
  EXPECT_EQ(node->RemoveCommand(other), 1);
  // Removing a command that is no longer in the list returns 0 and leaves the remaining one in
  // place.
  EXPECT_EQ(node->RemoveCommand(other), 0);
  EXPECT_EQ(node->GetCommandCount(), 1);
}

TEST_F(CommandTest, ByteEntryCountStaysWithinThePositions) {
  // The count is text that may hold any number, so it is clamped to 0 to 25 before use. Otherwise
  // a loop over the entries could run past the command's 40 items.
  ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount("999999");
  EXPECT_EQ(command->ByteEntryCount(), 25);
  ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount("-4");
  EXPECT_EQ(command->ByteEntryCount(), 0);
}

}  // namespace
}  // namespace jqx
