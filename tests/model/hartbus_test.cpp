/*
 * Checks how the HART channel manages nodes, their addresses and the commands below them,
 * including those rebuilt from records uploaded from a gateway. The channel keeps one node list
 * for point-to-point and one for multi-drop, and the mode decides which of them adding and
 * uploading work on. Tests start in point-to-point mode and call MultiDrop() first when they need
 * several nodes. Uploaded records pass through the same lists, and the checks then read the
 * resulting item texts.
 */
#include <gtest/gtest.h>

#include "model/command.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

class HartbusTest : public test::ModelTest {
 protected:
  // Changes both the network mode item and the mode itself, so that the displayed choice and the
  // list in use agree. It must run before the first AddNode, which would otherwise fill the
  // point-to-point list.
  void MultiDrop() {
    hart().SelectItemChoice(kHartNetworkMode, 1);
    hart().SetMode(kModeMultiDrop);
  }
};

// Point-to-point allows a single node, fixed at address 0 with its address item disabled. Position
// 99 also shows that GetItem gives the last of the six items when asked past the end.
TEST_F(HartbusTest, DefaultsAndPointToPointNode) {
  EXPECT_EQ(hart().GetName(), "HART Channel");
  EXPECT_EQ(hart().GetMode(), kModePointToPoint);
  EXPECT_EQ(hart().Items().size(), 6u);
  EXPECT_EQ(hart().GetItem(99)->Name, "Response timeout");
  EXPECT_EQ(hart().CanAddNode(), 1);
  CVelaNode* node = hart().AddNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetName(), "Node(0)");
  EXPECT_EQ(node->GetItem(0)->CurrentVal, "0");
  EXPECT_EQ(node->GetItem(0)->Enable, 0);
  EXPECT_EQ(hart().CanAddNode(), 0);
}

// Multi-drop addresses run from 1 to 15, as 0 is not handed out. Four additions take 1 to 4; once
// 3 is removed, the next node fills that gap instead of taking 5. With all 15 in use there is no
// free address, and AddNode returns null without changing the list.
TEST_F(HartbusTest, AddNodeTakesTheLowestFreeAddressUpToFifteen) {
  MultiDrop();
  for (int i = 0; i < 4; ++i) hart().AddNode();
  hart().RemoveNode(hart().FindMultiNode(3));
  CVelaNode* node = hart().AddNode();
  EXPECT_EQ(node->Identifier(), 3);
  EXPECT_EQ(node->GetName(), "Node(3)");
  EXPECT_EQ(node->GetItem(0)->Enable, 1);
  while (hart().CanAddNode()) hart().AddNode();
  EXPECT_EQ(hart().MultiNodes().size(), 15u);
  EXPECT_EQ(hart().FindFreeAddress(), -1);
  EXPECT_EQ(hart().AddNode(), nullptr);
  EXPECT_EQ(hart().MultiNodes().size(), 15u);
}

TEST_F(HartbusTest, IdentifierAboveFifteenMarksFifteen) {
  MultiDrop();
  CVelaNode* node = hart().AddNode();
  node->SetIdentifier(40);
  EXPECT_EQ(hart().FindFreeAddress(), 1);
  for (int i = 0; i < 13; ++i) hart().AddNode();  // addresses 1 to 13
  EXPECT_EQ(hart().FindFreeAddress(), 14);
  hart().AddNode();
  EXPECT_EQ(hart().FindFreeAddress(), -1);  // 15 counts as taken by address 40
}

TEST_F(HartbusTest, SetNodeAddressCodes) {
  MultiDrop();
  CVelaNode* first = hart().AddNode();
  hart().AddNode();
  // The cases run in order on one node that starts at address 1, with the second node at 2. Out of
  // range gives 8, a non-digit 7, empty text 6 and an address held by another node 12. Entering
  // the node's own address is accepted, which "1" can show only while the node still has it, so it
  // comes before "9".
  const std::vector<std::pair<std::string, int>> cases = {
      {"16", 8}, {"0", 8}, {"1a", 7}, {"", 6}, {"2", 12}, {"1", 0}, {"9", 0},
  };
  for (const auto& [text, code] : cases) {
    EXPECT_EQ(product.SetNodeAddress(first, text), code) << text;
  }
  EXPECT_EQ(first->Identifier(), 9);
  EXPECT_EQ(first->GetName(), "Node(9)");
  EXPECT_EQ(first->GetItem(0)->CurrentVal, "9");
}

// The command added to the first multi-drop node must still be there after the round trip, so a
// mode change only selects the other list and neither clears nor rebuilds one.
TEST_F(HartbusTest, SwitchingModesKeepsBothNodeLists) {
  MultiDrop();
  hart().AddNode()->AddHartCommand(3);
  hart().AddNode();
  hart().SetMode(kModePointToPoint);
  EXPECT_TRUE(hart().CurrentNodes().empty());
  hart().AddNode();
  hart().SetMode(kModeMultiDrop);
  ASSERT_EQ(hart().CurrentNodes().size(), 2u);
  EXPECT_EQ(hart().CurrentNodes()[0]->GetCommandCount(), 1);
  EXPECT_EQ(hart().P2PNodes().size(), 1u);
}

// The limit covers the commands of both nodes together: at 200 + 56 = 256 another is still
// allowed, and the answer turns to 0 after the next one is added.
TEST_F(HartbusTest, CommandCountLimit) {
  MultiDrop();
  CVelaNode* a = hart().AddNode();
  CVelaNode* b = hart().AddNode();
  for (int i = 0; i < 200; ++i) a->AddHartCommand(i);
  for (int i = 0; i < 56; ++i) b->AddHartCommand(i);
  EXPECT_EQ(hart().GetCommandCount(), 256);
  EXPECT_EQ(hart().CanAddCommand(), 1);
  b->AddHartCommand(100);
  EXPECT_EQ(hart().CanAddCommand(), 0);
}

// Numbering does not restart at each node: the two commands of the first get 0 and 1, the three of
// the second 2 to 4.
TEST_F(HartbusTest, RenumberRunsAcrossNodes) {
  MultiDrop();
  CVelaNode* a = hart().AddNode();
  CVelaNode* b = hart().AddNode();
  a->AddHartCommand(1);
  a->AddHartCommand(2);
  for (int n : {3, 9, 48}) b->AddHartCommand(n);
  hart().RenumberCurrent();
  std::vector<int> indices;
  for (CVelaNode* node : {a, b}) {
    for (CVelaCommand* command : node->Commands()) {
      indices.push_back(command->GetItemInt(kPosCommandIndex));
    }
  }
  EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(HartbusTest, UploadedCommandRebuildsNodeAndItems) {
  MultiDrop();
  UploadedCommand record;
  record.commandIndex = 4;
  record.slaveAddress = 7;
  record.hartNumber = 3;
  record.outputModeCode = 2;
  record.receiveStart = 101;
  record.receiveLength = 5;
  record.sendStart = 3011;
  record.sendLength = 3;
  hart().AddUploadedCommand(record);
  // Only the HART number changes, so the second record has the same slave address 7 and must join
  // the existing node instead of creating another.
  record.hartNumber = 1;
  hart().AddUploadedCommand(record);
  ASSERT_EQ(hart().MultiNodes().size(), 1u);
  CVelaNode* node = hart().MultiNodes()[0];
  EXPECT_EQ(node->GetName(), "Node(7)");
  ASSERT_EQ(node->GetCommandCount(), 2);
  CVelaCommand* command = node->GetCommand(0);
  EXPECT_EQ(command->GetName(), "Command ID3");
  EXPECT_EQ(command->CommandIndex(), 4);
  // Word counts are byte counts halved and rounded up: 3 bytes give 2 words and 5 give 3. Register
  // numbers are derived from the start addresses, 101 giving 50 and 3011 giving 5, so the send
  // side is not simply halved.
  const std::vector<std::pair<int, std::string>> expected = {
      {kPosOutputMode, "Initialization output"},
      {kPosSendAddress, "3011"},
      {kPosSendRegister, "5"},
      {kPosSendBytes, "3"},
      {kPosSendWords, "2"},
      {kPosReceiveAddress, "101"},
      {kPosReceiveRegister, "50"},
      {kPosReceiveBytes, "5"},
      {kPosReceiveWords, "3"},
      {kPosCommandIndex, "4"},
  };
  for (const auto& [position, value] : expected) {
    EXPECT_EQ(command->GetItem(position)->CurrentVal, value) << position;
  }
}

TEST_F(HartbusTest, UploadedCommandIgnoredInUnknownMode) {
  hart().SetMode(9);
  hart().AddUploadedCommand(UploadedCommand{});
  EXPECT_TRUE(hart().MultiNodes().empty());
  EXPECT_TRUE(hart().P2PNodes().empty());
}

TEST_F(HartbusTest, UploadedAdvancedCommandByteEntries) {
  UploadedCommandEx record;
  record.advanced = true;
  // The first number of an entry packs flags and offset: 0xC5 is 0x80 + 0x40 + 5 and reads back as
  // in use, swapped, offset 5. 0x82 lacks 0x40, which gives no swap and offset 2. The address and
  // the length follow.
  record.entries = {{0xC5, 10, 4}, {0x82, 14, 1}};
  hart().AddUploadedCommandEx(record);
  CVelaCommand* command = hart().GetP2PNode(0)->GetCommand(0);
  EXPECT_EQ(command->GetItem(kPosConfigMode)->CurrentVal, "Advanced");
  EXPECT_EQ(command->ByteEntryCount(), 2);
  ByteEntry first(*command->GetItem(kPosFirstByteEntry));
  EXPECT_EQ(first.InUse(), 1);
  EXPECT_EQ(first.Swap(), 1);
  EXPECT_EQ(first.Offset(), "5");
  EXPECT_EQ(first.Address(), "10");
  EXPECT_EQ(first.Length(), "4");
  ByteEntry second(*command->GetItem(kPosFirstByteEntry + 1));
  EXPECT_EQ(second.Swap(), 0);
  EXPECT_EQ(second.Offset(), "2");
  EXPECT_EQ(second.EnableCount(), "2");

  // A record not marked advanced becomes the second command of the same node, and its first byte
  // entry can be read although the record brought none.
  UploadedCommandEx basic;
  basic.hartNumber = 1;
  hart().AddUploadedCommandEx(basic);
  CVelaCommand* plain = hart().GetP2PNode(0)->GetCommand(1);
  EXPECT_EQ(plain->GetItem(kPosConfigMode)->CurrentVal, "Basic");
  EXPECT_EQ(ByteEntry(*plain->GetItem(kPosFirstByteEntry)).Length(), "1");
}

// Up to the 40 a gateway holds, every entry survives the upload and a save
// and load of the file.
TEST_F(HartbusTest, UploadedEntriesBeyondTheDefaultPositionsAreKept) {
  UploadedCommandEx record;
  record.advanced = true;
  // Each entry gets its own address, 200 to 239, so a lost, repeated or reordered one shows up in
  // the comparison below.
  for (int k = 0; k < 40; ++k) record.entries.push_back({0x80, 200 + k, 1});
  hart().AddUploadedCommandEx(record);
  const std::string saved = product.SaveToString();
  ASSERT_EQ(product.LoadFromString(saved), 1);
  CVelaCommand* command = hart().GetP2PNode(0)->GetCommand(0);
  EXPECT_EQ(command->ByteEntryCount(), 40);
  for (int k = 0; k < 40; ++k) {
    EXPECT_EQ(ByteEntry(*command->GetItem(kPosFirstByteEntry + k)).Address(),
              std::to_string(200 + k));
  }
}

}  // namespace
}  // namespace jqx
