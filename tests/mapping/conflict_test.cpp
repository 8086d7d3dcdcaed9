/*
 * Checks how bytes claimed by commands are counted and coloured. Commands get fixed addresses
 * here, without AutoMap, so that overlaps and out-of-range starts can be set up exactly. The same
 * layout then goes through CheckConflicts for a yes or no, ReportConflicts for counts and names,
 * MarkMemory for use counts per cell, and ConflictModel for the colours on screen. These views
 * have to agree with each other, also for cells beyond the valid areas and for the byte entries of
 * advanced commands.
 */
#include <gtest/gtest.h>

#include "mapping/conflict_model.h"
#include "mapping/conflict_report.h"
#include "mapping/occupancy.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

class ConflictTest : public test::ModelTest {
 protected:
  CVelaCommand* Command(CVelaNode* node, int send, int sendBytes, int receive, int receiveBytes) {
    CVelaCommand* command = node->AddHartCommand(node->GetCommandCount() + 1);
    auto set = [command](int position, int value) {
      command->GetItem(position)->CurrentVal = std::to_string(value);
    };
    set(kPosSendAddress, send);
    set(kPosSendBytes, sendBytes);
    set(kPosReceiveAddress, receive);
    set(kPosReceiveBytes, receiveBytes);
    return command;
  }
  // Advanced mode with byte entries {address, length}.
  static void MakeAdvanced(CVelaCommand* command, const std::vector<std::pair<int, int>>& entries) {
    command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
    for (std::size_t k = 0; k < entries.size(); ++k) {
      ByteEntry entry(*command->GetItem(kPosFirstByteEntry + static_cast<int>(k)));
      entry.SetAddress(std::to_string(entries[k].first));
      entry.SetLength(std::to_string(entries[k].second));
    }
    ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount(std::to_string(entries.size()));
  }
};

TEST_F(ConflictTest, OverlapsAndExceededMemory) {
  CVelaNode* node = hart().AddNode();
  Command(node, 3000, 4, 0, 10);
  EXPECT_EQ(CheckConflicts(hart()), 0);
  // The first command receives into 0 to 9 and this one into 8 to 11. Of the 12 distinct cells, 2
  // are in conflict and 10 valid, as a shared cell is counted once and only as a conflict. The
  // send ranges 3000 to 3003 and 3004 to 3005 merely touch.
  Command(node, 3004, 2, 8, 4);  // receive bytes 8 and 9 used twice
  EXPECT_EQ(CheckConflicts(hart()), 1);
  const ConflictReport report = ReportConflicts(hart());
  EXPECT_EQ(report.receive.conflict, 2);
  EXPECT_EQ(report.receive.valid, 10);
  EXPECT_EQ(report.send.valid, 6);
  EXPECT_EQ(report.receive.involved,
            (std::vector<std::string>{"Node(0) Command ID1", "Node(0) Command ID2"}));
  EXPECT_TRUE(report.send.involved.empty());
}

TEST_F(ConflictTest, ExceededCellsAreNoConflict) {
  CVelaNode* node = hart().AddNode();
  // Both ranges straddle the end of their area: 3998 and 3999 are valid send cells while 4000 and
  // 4001 are exceeded, and likewise 1598 and 1599 against 1600 and 1601 for receiving.
  Command(node, 3998, 4, 1598, 4);
  Command(node, 2000, 3, 5000, 2);  // no send cell; receive start taken as 1999
  EXPECT_EQ(CheckConflicts(hart()), 0);
  const ConflictReport report = ReportConflicts(hart());
  EXPECT_EQ(report.send.valid, 2);
  // The second command starts below 3000 and so has no cell to mark, but its 3 bytes still count
  // as exceeded.
  EXPECT_EQ(report.send.exceeded, 2 + 3);
  EXPECT_EQ(report.receive.valid, 2);
  EXPECT_EQ(report.receive.exceeded, 2 + 1 + 1);  // 1600, 1601, 1999 and one byte past it
  // Commands with exceeded bytes are listed as involved too, even when nothing overlaps.
  EXPECT_EQ(report.send.involved.size(), 2u);
}

// Bytes used twice beyond the valid areas are conflicts in the check, the
// report's counts and the map alike.
TEST_F(ConflictTest, AConflictBeyondTheValidAreaIsAConflict) {
  const struct {
    int send, receive;  // the second command's starts; the first's are 4500 and 1700
    int sendConflict, receiveConflict, sendExceeded, receiveExceeded;
  } cases[] = {
      {4501, 1702, 3, 2, 1 + 1, 2 + 2},
      {3100, 1702, 0, 2, 4, 2 + 2},
  };
  for (const auto& c : cases) {
    CVelaNode* node = hart().AddNode();
    Command(node, 4500, 4, 1700, 4);
    Command(node, c.send, 4, c.receive, 4);
    EXPECT_EQ(CheckConflicts(hart()), 1);
    const ConflictReport report = ReportConflicts(hart());
    EXPECT_EQ(report.send.conflict, c.sendConflict);
    EXPECT_EQ(report.receive.conflict, c.receiveConflict);
    EXPECT_EQ(report.send.exceeded, c.sendExceeded);
    EXPECT_EQ(report.receive.exceeded, c.receiveExceeded);
    OccupancyMap send;
    OccupancyMap receive;
    for (const CVelaCommand* command : node->Commands()) MarkMemory(*command, send, receive);
    // Conflict takes precedence over exceeded: cell 1702 is used twice and 1700 once, and both lie
    // past the valid area.
    EXPECT_EQ(StateOf(receive, 1702, kReceiveValidCells), CellState::kConflict);
    EXPECT_EQ(StateOf(receive, 1700, kReceiveValidCells), CellState::kExceeded);
    // The next case reuses the same addresses, so a node left behind would add overlaps of its
    // own.
    hart().RemoveNode(node);
  }
}

TEST_F(ConflictTest, MarkMemoryUsesByteEntriesOfAdvancedCommands) {
  CVelaCommand* command = Command(hart().AddNode(), 3000, 0, 100, 8);
  MakeAdvanced(command, {{10, 4}, {12, 2}});
  ByteEntry(*command->GetItem(kPosFirstByteEntry + 1)).SetInUse(0);  // counted all the same
  OccupancyMap send;
  OccupancyMap receive;
  MarkMemory(*command, send, receive);
  // The entries cover 10 to 13 and 12 to 13, so one command can use a cell twice by itself. Its
  // plain range at 100 is not marked, and the extent is one past the highest marked cell, 13 + 1 =
  // 14.
  EXPECT_EQ(receive.cells[10], 1);
  EXPECT_EQ(receive.cells[12], 2);
  EXPECT_EQ(receive.cells[13], 2);
  EXPECT_EQ(receive.cells[100], 0);
  EXPECT_EQ(receive.extent, 14);
  // GetMemoryRanges goes by the plain start and length even for an advanced command. The end is
  // exclusive: 100 + 8 = 108.
  const auto ranges = GetMemoryRanges(*command);
  ASSERT_TRUE(ranges.has_value());
  EXPECT_EQ(ranges->receiveStart, 100);
  EXPECT_EQ(ranges->receiveEnd, 108);
}

// The map shows every entry, also one lying past the last entry's end: it
// agrees with the download's conflict check.
TEST_F(ConflictTest, EntriesPastTheLastOneAreDrawn) {
  CVelaNode* node = hart().AddNode();
  // The last entry ends at 14, well before the first one at 40 to 43. A map sized by the last
  // entry would miss the overlap at 42 and 43.
  MakeAdvanced(Command(node, 3000, 0, 0, 0), {{40, 4}, {10, 4}});
  MakeAdvanced(Command(node, 3010, 0, 0, 0), {{42, 2}, {0, 2}});
  ASSERT_EQ(CheckConflicts(hart()), 1);
  const ConflictModel model(hart());
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 40), kColourValid);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 42), kColourConflict);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 43), kColourConflict);
}

// Positions are pairs of node and command index, with -1 in place of the command for a whole node
// and -1 twice for the bus. The steps build on each other, so their order matters. The commands
// share send cell 1 (3001) and receive cells 2 and 3.
TEST_F(ConflictTest, ModelTicksRecalculatesAndHighlights) {
  hart().SetMode(kModeMultiDrop);
  CVelaNode* a = hart().AddNode();
  CVelaNode* b = hart().AddNode();
  Command(a, 3000, 2, 0, 4);
  Command(b, 3001, 2, 2, 4);
  ConflictModel model(hart());
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 0), kColourValid);
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 1), kColourConflict);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 3), kColourConflict);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 6), kColourUnused);

  model.ToggleTick({1, -1});  // the second node and its command
  EXPECT_FALSE(model.Ticked({1, 0}));
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 1), kColourValid);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 4), kColourUnused);
  // Ticking the command by itself is enough to count it again, and the conflict comes back.
  model.ToggleTick({1, 0});
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 1), kColourConflict);

  model.ClickLabel({0, 0});
  EXPECT_EQ(model.Highlighted(), a->GetCommand(0));
  // The highlight covers the conflict colour, but only on cells of the chosen command: receive
  // cells 0 to 3 here, so 4 keeps its own colour.
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 1), kColourSelected);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 3), kColourSelected);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 4), kColourValid);
  model.ClickLabel({1, 0});  // the highlight moves
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 0), kColourValid);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 5), kColourSelected);
  model.ClickLabel({0, -1});  // a node: the highlight goes
  EXPECT_EQ(model.Highlighted(), nullptr);
  EXPECT_EQ(model.CellColour(MemoryArea::kReceive, 5), kColourValid);
  model.ClickLabel({0, 0});
  model.ClickElsewhere();
  // Cell 1 was highlighted over a conflict, so clearing the highlight must bring back the conflict
  // colour and not the valid one.
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 1), kColourConflict);

  model.ToggleTick({-1, -1});  // the whole bus off
  EXPECT_EQ(model.CellColour(MemoryArea::kSend, 0), kColourUnused);
  EXPECT_FALSE(model.Ticked({0, -1}));
}

TEST_F(ConflictTest, HighlightOfOverlappingEntriesRestoresEveryCell) {
  CVelaCommand* command = Command(hart().AddNode(), 3000, 0, 100, 8);
  // Cells 100 to 103 belong to both the plain range and the first entry. If colours were saved
  // while painting, the second pass over them would save the highlight colour and later restore
  // that.
  MakeAdvanced(command, {{100, 4}, {300, 1}});
  ConflictModel model(hart());
  std::vector<std::uint32_t> before;
  for (int i = 0; i < kMemoryGridCells; ++i)
    before.push_back(model.CellColour(MemoryArea::kReceive, i));
  model.ClickLabel({0, 0});
  // These cells stand for the overlap (100, 101), the plain range alone (107) and the second entry
  // alone (300).
  for (int index : {100, 101, 107, 300}) {
    EXPECT_EQ(model.CellColour(MemoryArea::kReceive, index), kColourSelected) << index;
  }
  model.ClickElsewhere();
  for (int i = 0; i < kMemoryGridCells; ++i) {
    EXPECT_EQ(model.CellColour(MemoryArea::kReceive, i), before[static_cast<std::size_t>(i)]);
  }
}

// Rows and columns count from 1 and a row holds 32 cells, so cell 33 = 32 + 1 falls in row 2,
// column 2. A label is the address of the row's first cell: row 200 starts at 199 * 32 = 6368, and
// send labels add 3000.
TEST(ConflictGrid, CellPlacementAndRowLabels) {
  EXPECT_EQ(GridRowOf(0), 1);
  EXPECT_EQ(GridColumnOf(0), 1);
  EXPECT_EQ(GridRowOf(33), 2);
  EXPECT_EQ(GridColumnOf(33), 2);
  EXPECT_EQ(GridCellAt(GridRowOf(33), GridColumnOf(33)), 33);
  EXPECT_EQ(GridCellAt(kMemoryGridRows, kMemoryGridColumns), kMemoryGridCells - 1);
  EXPECT_EQ(GridRowLabel(MemoryArea::kSend, 1), "3000");
  EXPECT_EQ(GridRowLabel(MemoryArea::kSend, 2), "3032");
  EXPECT_EQ(GridRowLabel(MemoryArea::kReceive, 1), "0000");
  EXPECT_EQ(GridRowLabel(MemoryArea::kReceive, 200), "6368");
}

}  // namespace
}  // namespace jqx
