/*
 * Checks that ListMemoryRanges turns the send and receive settings of a bus's commands into sorted
 * ranges, with their registers and a mark on those that overlap. The test writes addresses and
 * lengths into the items as text, then reads the list by position, receive ranges before send
 * ranges.
 */
#include <gtest/gtest.h>

#include "mapping/memory_map.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using MemoryMapTest = test::ModelTest;

TEST_F(MemoryMapTest, SortedRangesWithRegistersAndOverlaps) {
  CVelaNode* node = hart().AddNode();
  auto add = [node](int number, int send, int sendBytes, int receive, int receiveBytes) {
    CVelaCommand* command = node->AddHartCommand(number);
    command->GetItem(kPosSendAddress)->CurrentVal = std::to_string(send);
    command->GetItem(kPosSendBytes)->CurrentVal = std::to_string(sendBytes);
    command->GetItem(kPosReceiveAddress)->CurrentVal = std::to_string(receive);
    command->GetItem(kPosReceiveBytes)->CurrentVal = std::to_string(receiveBytes);
    return command;
  };
  add(1, 3000, 0, 20, 7);
  add(2, 3003, 3, 0, 10);
  add(3, 3000, 0, 5, 2);  // inside command 2's receive block
  const std::vector<MemoryRange> ranges = ListMemoryRanges(hart());
  // Three commands have six blocks, but the two with 0 send bytes give no range, so four are left.
  ASSERT_EQ(ranges.size(), 4u);
  EXPECT_EQ(ranges[0].hartNumber, 2);
  EXPECT_TRUE(ranges[0].overlaps);
  EXPECT_EQ(ranges[1].hartNumber, 3);
  EXPECT_TRUE(ranges[1].overlaps);
  EXPECT_EQ(ranges[2].first, 20);
  EXPECT_EQ(ranges[2].last, 26);
  // Bytes 20 to 26 touch registers 10 to 13; the last is half used but counts in full.
  EXPECT_EQ(ranges[2].FirstRegister(), 10);
  EXPECT_EQ(ranges[2].RegisterCount(), 4);
  EXPECT_FALSE(ranges[2].overlaps);
  EXPECT_EQ(ranges[3].area, MemoryRange::Area::kSend);
  EXPECT_EQ(ranges[3].content, "Send data");
  EXPECT_EQ(ranges[3].FirstRegister(), 1);
  EXPECT_EQ(ranges[3].RegisterCount(), 2);  // bytes 3003 to 3005: registers 1 and 2
}

}  // namespace
}  // namespace jqx
