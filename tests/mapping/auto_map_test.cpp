/*
 * Drives AutoMap over commands built in memory or loaded from XML and checks the addresses it
 * writes back into their items. A test adds nodes and commands to the bus, sets only byte lengths,
 * runs AutoMap once and then reads the derived address, register and word items. Send data is
 * packed from 3000 and receive data from 0, in command order. A result of 1 means the mapping went
 * through and 0 that an area overflowed; the texts shown to the user collect in the fixture's
 * prompt.
 */
#include <gtest/gtest.h>

#include "mapping/auto_map.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

class AutoMapTest : public test::ModelTest {
 protected:
  void MultiDrop() { hart().SetMode(kModeMultiDrop); }
  // Numbers the command one above the node's current count, so commands added in a row get
  // distinct numbers. Only the lengths are set, since the addresses are what AutoMap has to work
  // out.
  CVelaCommand* Command(CVelaNode* node, int sendBytes, int receiveBytes) {
    CVelaCommand* command = node->AddHartCommand(node->GetCommandCount() + 1);
    command->GetItem(kPosSendBytes)->CurrentVal = std::to_string(sendBytes);
    command->GetItem(kPosReceiveBytes)->CurrentVal = std::to_string(receiveBytes);
    return command;
  }
  static std::string At(CVelaCommand* command, int position) {
    return command->GetItem(position)->CurrentVal;
  }
};

TEST_F(AutoMapTest, NothingToMap) {
  EXPECT_EQ(AutoMap(hart()), 1);
  hart().AddNode();
  EXPECT_EQ(AutoMap(hart()), 1);
  EXPECT_TRUE(prompt.messages.empty());
}

// Each command starts where the previous one ends: 3000, then 3000 + 4 = 3004, then 3004 + 3 =
// 3007. The register is the offset from 3000 halved and rounded down, so 3007 gives 3, while words
// round up, so 3 bytes take 2 words.
TEST_F(AutoMapTest, PacksSendDataWithoutGaps) {
  CVelaNode* node = hart().AddNode();
  std::vector<CVelaCommand*> commands = {Command(node, 4, 0), Command(node, 3, 0),
                                         Command(node, 2, 0)};
  EXPECT_EQ(AutoMap(hart()), 1);
  const std::vector<std::vector<std::string>> expected = {
      {"3000", "0", "2"}, {"3004", "2", "2"}, {"3007", "3", "1"}};
  for (std::size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(At(commands[i], kPosSendAddress), expected[i][0]);
    EXPECT_EQ(At(commands[i], kPosSendRegister), expected[i][1]);
    EXPECT_EQ(At(commands[i], kPosSendWords), expected[i][2]);
    EXPECT_EQ(At(commands[i], kPosReceiveAddress), "0");  // length 0 shares the address
  }
}

TEST_F(AutoMapTest, AreaLimits) {
  struct Case {
    std::vector<std::pair<int, int>> lengths;  // send, receive
    int result;
    std::vector<std::string> messages;
  };
  // Each area is tested at its last fitting byte and one past it: 1599 + 1 fills the 1600 receive
  // bytes and 1600 + 1 does not fit; 600 + 400 fills the 1000 send bytes and 600 + 401 does not.
  // In the last case both areas overflow, yet only the send message is expected.
  const std::vector<Case> cases = {
      {{{0, 1599}, {0, 1}}, 1, {}},         {{{0, 1600}, {0, 1}}, 0, {kReceiveOverflow}},
      {{{600, 0}, {400, 0}}, 1, {}},        {{{600, 0}, {401, 0}}, 0, {kSendOverflow}},
      {{{1001, 1601}}, 0, {kSendOverflow}},
  };
  for (const Case& c : cases) {
    // Empties the bus and the messages, so that neither lengths nor texts of the previous case
    // count in this one.
    product.ResetToDefault();
    prompt.messages.clear();
    CVelaNode* node = hart().AddNode();
    std::vector<CVelaCommand*> commands;
    for (const auto& [send, receive] : c.lengths) commands.push_back(Command(node, send, receive));
    EXPECT_EQ(AutoMap(hart()), c.result);
    EXPECT_EQ(prompt.messages, c.messages);
  }
}

// The address is written even though the mapping fails: the first command uses bytes 0 to 1599, so
// the second is left with 1600 and register 1600 / 2 = 800, just past the area.
TEST_F(AutoMapTest, SecondReceiveCommandAfterAFullArea) {
  CVelaNode* node = hart().AddNode();
  Command(node, 0, 1600);
  CVelaCommand* second = Command(node, 0, 1);
  EXPECT_EQ(AutoMap(hart()), 0);
  EXPECT_EQ(At(second, kPosReceiveAddress), "1600");
  EXPECT_EQ(At(second, kPosReceiveRegister), "800");
}

TEST_F(AutoMapTest, AdvancedCommandPlacesEachByteEntry) {
  CVelaNode* node = hart().AddNode();
  Command(node, 0, 10);
  CVelaCommand* advanced = Command(node, 0, 5);
  advanced->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
  const int lengths[] = {2, 4, 1};
  for (int k = 0; k < 3; ++k) {
    ByteEntry entry(*advanced->GetItem(kPosFirstByteEntry + k));
    entry.SetInUse(k == 1 ? 0 : 1);  // placed whether in use or not
    entry.SetLength(std::to_string(lengths[k]));
  }
  // The number of entries is kept in the first byte entry, so it is set there once and covers all
  // three.
  ByteEntry(*advanced->GetItem(kPosFirstByteEntry)).SetEnableCount("3");
  CVelaCommand* after = Command(node, 0, 1);
  EXPECT_EQ(AutoMap(hart()), 1);
  // The entries follow each other from the command's own start: 10, 10 + 2 = 12, 12 + 4 = 16. The
  // byte length stays 5 and gives 3 words, although the entries add up to 7 bytes.
  EXPECT_EQ(At(advanced, kPosReceiveAddress), "10");
  EXPECT_EQ(At(advanced, kPosReceiveBytes), "5");
  EXPECT_EQ(At(advanced, kPosReceiveWords), "3");
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ByteEntry(*advanced->GetItem(kPosFirstByteEntry + k)).Address(),
              std::to_string(std::vector<int>{10, 12, 16}[static_cast<std::size_t>(k)]));
  }
  // The next command starts after the last entry, 16 + 1 = 17, and not at 10 + 5 = 15 as the byte
  // length alone would give.
  EXPECT_EQ(At(after, kPosReceiveAddress), "17");
}

TEST_F(AutoMapTest, OnlyTheCurrentNodeListIsMapped) {
  // The mode must be set before AddNode, because it selects the node list that the new node joins.
  MultiDrop();
  CVelaCommand* multi = Command(hart().AddNode(), 5, 5);
  multi->GetItem(kPosSendAddress)->CurrentVal = "3500";
  hart().SetMode(kModePointToPoint);
  Command(hart().AddNode(), 2, 2);
  EXPECT_EQ(AutoMap(hart()), 1);
  EXPECT_EQ(At(multi, kPosSendAddress), "3500");
}

TEST_F(AutoMapTest, ShortCommandsFromAFileAreReported) {
  const std::string text =
      "<JQXAutomation><Hartbus Value=\"Channel1\"><ProtocalType Value=\"P\"><S Value=\"S\">"
      "<Node Value=\"Node(0)\"><SlaveAddress Value=\"S\"/><CommandList Value=\"CommandList\">"
      "<Command Value=\"A\"><CommandType Value=\"0\"/><ItemList Value=\"ItemList\">"
      "<Item Value=\"0\"/><Item Value=\"1\"/><Item Value=\"2\"/></ItemList></Command>"
      "<Command Value=\"B\"><CommandType Value=\"0\"/><ItemList Value=\"ItemList\">"
      "<Item Value=\"0\"/><Item Value=\"1\"/><Item Value=\"2\"/><Item Value=\"3\"/>"
      "<Item Value=\"4\"/><Item Value=\"5\"/><Item Value=\"6\"/></ItemList></Command>"
      "</CommandList></Node></S></ProtocalType><CurrentModeType "
      "Value=\"4\"/></Hartbus></JQXAutomation>";
  ASSERT_EQ(product.LoadFromString(text), 1);
  EXPECT_EQ(AutoMap(hart()), 1);
  // Commands with too few items yield one message for each missing length, but the mapping still
  // returns 1.
  EXPECT_EQ(prompt.messages, (std::vector<std::string>{kSendLengthMissing, kReceiveLengthMissing}));
  CVelaCommand* a = hart().GetP2PNode(0)->GetCommand(0);
  // Mapping fills items that exist and adds none, so the command keeps the three it was loaded
  // with.
  EXPECT_EQ(a->GetItemCount(), 3);
  EXPECT_EQ(a->GetItem(2)->CurrentVal, "3000");
}

TEST_F(AutoMapTest, HugeLengthsDoNotOverflow) {
  CVelaNode* node = hart().AddNode();
  // 3000 + 2147483647 does not fit in a 32-bit int. A wrapped, negative end would look as if it
  // were within the area, so the limit has to hold without such a sum.
  Command(node, 2147483647, 2147483647);
  Command(node, 2147483647, 2147483647);
  EXPECT_EQ(AutoMap(hart()), 0);
  EXPECT_EQ(prompt.messages, std::vector<std::string>{kSendOverflow});
}

}  // namespace
}  // namespace jqx
