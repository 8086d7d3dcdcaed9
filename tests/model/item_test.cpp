/*
 * Checks a single settings item: the mapping between its choices and numeric codes, its reset and
 * its display, together with the clamped list lookup. SelectByCode turns a code into a choice and
 * ItemCode does the reverse, and both treat the baud rate list specially.
 */
#include <gtest/gtest.h>

#include "model/clamped_list.h"
#include "model/item.h"
#include "model/param_grid.h"
#include "tests/support/recording_grid.h"

namespace jqx {
namespace {

// All ten rates are needed, because a shorter list is matched by plain position.
void MakeBaudItem(CVelaItem& item) {
  item.Init("Baud Rate", "", "19200", kStateChoice, 1);
  for (const char* baud :
       {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}) {
    item.AddChoice(baud);
  }
}

// Codes 4 to 8 lie one below the list position: 4 is "9600" at position 5, and 8 is "115200" at
// position 9, which code 9 selects too. The displaced "4800" has code 10. Codes -1 and 11 match
// nothing and keep the initial "19200", which is why each case builds a new item.
TEST(SelectByCode, BaudListUsesBaudCodes) {
  const std::vector<std::pair<int, std::string>> cases = {
      {4, "9600"},   {10, "4800"}, {9, "115200"}, {11, "19200"},
      {-1, "19200"}, {0, "300"},   {5, "19200"},  {8, "115200"},
  };
  for (const auto& [code, value] : cases) {
    CVelaItem item;
    MakeBaudItem(item);
    item.SelectByCode(code);
    EXPECT_EQ(item.CurrentVal, value) << code;
  }
}

TEST(SelectByCode, OtherListsUsePositions) {
  CVelaItem item;
  item.Init("Check bit", "", "None", kStateChoice, 1);
  for (const char* c : {"None", "Odd", "Even", "Mark", "Space"}) item.AddChoice(c);
  item.SelectByCode(3);
  EXPECT_EQ(item.CurrentVal, "Mark");
  item.SelectByCode(10);  // fewer than ten choices: no "4800" rule
  EXPECT_EQ(item.CurrentVal, "Mark");
}

TEST(ItemCode, BaudCodesChoicePositionsAndMissing) {
  CVelaItem baud;
  MakeBaudItem(baud);
  baud.CurrentVal = "4800";
  EXPECT_EQ(ItemCode(&baud), 10);
  baud.CurrentVal = "9600";
  EXPECT_EQ(ItemCode(&baud), 4);
  CVelaItem mode;
  mode.Init("Network mode", "", "Multi-drop", kStateChoice, 1);
  mode.AddChoice("Point to point");
  mode.AddChoice("Multi-drop");
  EXPECT_EQ(ItemCode(&mode), 1);
  mode.CurrentVal = "multi-drop";  // comparison is exact
  EXPECT_EQ(mode.GetCurIndex(), -1);
  EXPECT_EQ(ItemCode(&mode), -1);
  EXPECT_EQ(ItemCode(nullptr), -1);
  EXPECT_EQ(ItemInt(nullptr), -1);
}

// Restore has to bring back the value, the state and the enable flag given to Init, so all three
// are changed first.
TEST(Item, RestoreReturnsInitValues) {
  CVelaItem item;
  item.Init("Slave address", "help", "1", kStateTyped, 1);
  item.CurrentVal = "200";
  item.State = kStateDisplay;
  item.Enable = 0;
  item.Restore();
  EXPECT_EQ(item.CurrentVal, "1");
  EXPECT_EQ(item.State, kStateTyped);
  EXPECT_EQ(item.Enable, 1);
}

TEST(ClampedAt, PastTheEndGivesLastEmptyGivesNone) {
  std::vector<int> values = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int*> list;
  for (int& v : values) list.push_back(&v);
  EXPECT_EQ(*ClampedAt(list, 9), 8);
  EXPECT_EQ(*ClampedAt(list, 100), 8);
  EXPECT_EQ(*ClampedAt(list, 3), 3);
  // A negative index also gives the last element, not the first.
  EXPECT_EQ(*ClampedAt(list, -1), 8);
  EXPECT_EQ(ClampedAt(std::vector<int*>{}, 0), nullptr);
}

TEST(ShowInGrid, DisabledItemShadesOnlyItsValueCell) {
  test::RecordingGrid grid;
  CVelaItem item;
  item.Init("Data bits", "", "8", kStateChoice, 0);
  item.ShowInGrid(grid, 2);
  EXPECT_EQ(grid.CellText(2, 0), "Data bits");
  EXPECT_EQ(grid.CellText(2, 1), "8");
  EXPECT_EQ(grid.Colour(2, 0), kCellWhite);
  EXPECT_EQ(grid.Colour(2, 1), kCellShaded);
  // The grid row also refers to the item itself, not just to its texts.
  EXPECT_EQ(grid.items[2], &item);
}

}  // namespace
}  // namespace jqx
