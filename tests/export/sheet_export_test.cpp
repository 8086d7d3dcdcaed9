/*
 * Checks the tables written for the fieldbus, the HART bus and the nodes' commands, using sheets
 * that remember each cell. Rows and columns count from 1. A cell is compared with its type, so a
 * number written as text fails. Basic and advanced commands share one sheet, while the byte
 * entries of advanced commands go to a second one.
 */
#include <gtest/gtest.h>

#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/sheet_export.h"
#include "tests/export/recording_sheet.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using Cell = test::RecordingSheet::Cell;

class SheetExportTest : public test::ModelTest {
 protected:
  // Sets the items directly instead of going through the editor, so the entries do not depend on a
  // catalogue. The three entries cover the cases the export tells apart: offset 63, a single byte,
  // and a run of bytes with a register swap.
  CVelaCommand* AdvancedCommand(CVelaNode* node) {
    CVelaCommand* command = node->AddHartCommand(3);
    command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
    const struct {
      const char *offset, *length, *address;
    } entries[] = {{"63", "2", "0"}, {"1", "1", "2"}, {"5", "4", "10"}};
    for (int k = 0; k < 3; ++k) {
      ByteEntry entry(*command->GetItem(kPosFirstByteEntry + k));
      entry.SetOffset(entries[k].offset);
      entry.SetLength(entries[k].length);
      entry.SetAddress(entries[k].address);
      entry.SetSwap(k == 2 ? 1 : 0);
    }
    // The number of entries in use is kept in the first entry, so it has to match the three filled
    // above.
    ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount("3");
    return command;
  }
  test::RecordingSheet commands;
  test::RecordingSheet advanced;
};

TEST_F(SheetExportTest, FieldbusShowsTheCurrentModeEvenWhenNeverShown) {
  ASSERT_EQ(product.Load(std::string(JQX_EXAMPLES_DIR) + "/multi-drop.xml"), 1);
  // The mode item must be right after loading alone, since the export reads it without the element
  // ever being selected.
  ASSERT_EQ(fieldbus().ModeItem().CurrentVal, "User Config");  // without being shown
  test::RecordingSheet sheet;
  ExportFieldbus(product, sheet);
  EXPECT_EQ(sheet.At(1, 1), Cell("Mode"));
  EXPECT_EQ(sheet.At(2, 1), Cell("User Config"));
  EXPECT_EQ(sheet.At(1, 2), Cell("Baud Rate"));
  EXPECT_EQ(sheet.At(2, 2), Cell(19200.0));
  EXPECT_EQ(sheet.At(1, 6), Cell("Communication interface"));
  // User Config fills six columns, so nothing may be left in a seventh.
  EXPECT_FALSE(sheet.Has(1, 7));
}

TEST_F(SheetExportTest, NewConfiguration) {
  test::RecordingSheet hart;
  ExportHartbus(product, hart);
  EXPECT_EQ(hart.At(1, 1), Cell("Master type"));
  EXPECT_EQ(hart.At(2, 5), Cell(256.0));
  ExportNodes(product, commands, advanced);
  // Without nodes neither sheet gets a cell, not even a title.
  EXPECT_TRUE(commands.cells.empty());
  EXPECT_TRUE(advanced.cells.empty());
}

TEST_F(SheetExportTest, CommandRowsInNodeOrder) {
  hart().SetMode(kModeMultiDrop);
  CVelaNode* first = hart().AddNode();
  CVelaNode* second = hart().AddNode();
  first->AddHartCommand(1);
  first->AddHartCommand(2);
  second->AddHartCommand(3);
  AdvancedCommand(second);
  ExportNodes(product, commands, advanced);
  // Each pair is the node and the command number expected in columns 1 and 2, for sheet rows 2 to
  // 5.
  const std::vector<std::pair<double, double>> rows = {{1, 1}, {1, 2}, {2, 3}, {2, 3}};
  for (int row = 2; row <= 5; ++row) {
    EXPECT_EQ(commands.At(row, 1), Cell(rows[static_cast<std::size_t>(row - 2)].first));
    EXPECT_EQ(commands.At(row, 2), Cell(rows[static_cast<std::size_t>(row - 2)].second));
  }
  EXPECT_EQ(commands.LastRow(), 5);
  EXPECT_EQ(commands.At(2, 3), Cell("Basic"));
  EXPECT_EQ(commands.At(2, 5), Cell(3000.0));
  EXPECT_TRUE(commands.Has(2, 9));
  // Row 5 is the advanced command. Its columns 9 to 12 stay unwritten because the byte entries are
  // on the other sheet, and column 13 is filled again.
  for (int column = 9; column <= 12; ++column) EXPECT_FALSE(commands.Has(5, column)) << column;
  EXPECT_EQ(commands.At(5, 13), Cell(0.0));
}

TEST_F(SheetExportTest, AdvancedBlocksRestartForEveryExport) {
  CVelaNode* node = hart().AddNode();
  node->AddHartCommand(1);
  AdvancedCommand(node);
  AdvancedCommand(node);
  // The second run writes to a fresh sheet and must start at row 1 again, so no row position may
  // carry over from the export before.
  for (int run = 0; run < 2; ++run) {
    test::RecordingSheet sheet;
    ExportNodes(product, commands, sheet);
    EXPECT_EQ(sheet.At(1, 1), Cell("Command index"));
    // The index counts the node's basic commands too, so the first advanced one has index 1,
    // though its block comes first.
    EXPECT_EQ(sheet.At(1, 2), Cell(1.0));
    EXPECT_EQ(sheet.At(1, 3), Cell("Command ID"));
    EXPECT_EQ(sheet.At(1, 4), Cell(3.0));
    EXPECT_EQ(sheet.At(2, 2), Cell("Memory Address"));
    EXPECT_EQ(sheet.At(3, 1), Cell("Command Status"));
    EXPECT_EQ(sheet.At(4, 1), Cell(1.0));
    // Offset 5 with length 4 covers bytes 5 to 8 and is written as text, while a single byte stays
    // a number. Address 10 gives register 10 / 2 = 5.
    EXPECT_EQ(sheet.At(5, 1), Cell("5-8"));
    EXPECT_EQ(sheet.At(5, 2), Cell(10.0));
    EXPECT_EQ(sheet.At(5, 3), Cell(5.0));
    EXPECT_EQ(sheet.At(5, 4), Cell("Register swap"));
    EXPECT_EQ(sheet.At(4, 4), Cell("No swap"));
    EXPECT_FALSE(sheet.Has(6, 1));  // the empty row between blocks
    EXPECT_EQ(sheet.At(7, 2), Cell(2.0));
    // A block takes two heading rows and three entries; with the empty row 6, the second fills
    // rows 7 to 11.
    EXPECT_EQ(sheet.LastRow(), 11);
  }
}

}  // namespace
}  // namespace jqx
