/*
 * Checks the choice of command numbers to offer for a node. Open builds the offered list from the
 * available numbers, Choose and Unchoose take positions in the offered and chosen lists, and
 * Accept turns the choice into the new availability.
 */
#include <gtest/gtest.h>

#include "catalogue/command_selection.h"

namespace jqx {
namespace {

TEST(CommandSelection, OffersAvailableNumbersInOrder) {
  CommandSelection selection;
  selection.SetAvailable(0, false);
  selection.SetAvailable(3, false);
  selection.Open();
  // Numbers 0 to 254 make 255, less the two switched off.
  ASSERT_EQ(selection.Offered().size(), 253u);
  EXPECT_EQ(selection.Offered()[0].text, "Command ID1");
  EXPECT_EQ(selection.Offered()[1].number, 2);
  EXPECT_EQ(selection.Offered()[2].number, 4);
  EXPECT_EQ(selection.Offered().back().text, "Command ID254");
}

TEST(CommandSelection, LimitOf128CommandsOnTheBus) {
  CommandSelection selection;
  // With 120 commands counted beforehand, eight more reach the limit of 128.
  selection.SetChosenCount(120);
  selection.Open();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(selection.Choose(i), "") << i;
  EXPECT_EQ(selection.Choose(0), "");  // already chosen: nothing happens
  EXPECT_EQ(selection.Choose(8), "Command is more than 128");
  EXPECT_EQ(selection.Chosen().size(), 8u);
  EXPECT_EQ(selection.ChosenCount(), 128);
  // Taking one out frees a place, and the number chosen next goes to the end of the list.
  selection.Unchoose(2);
  EXPECT_EQ(selection.Choose(2), "");
  EXPECT_EQ(selection.Chosen().back().number, 2);
  selection.Unchoose(99);  // no selection: nothing
  EXPECT_EQ(selection.ChosenCount(), 128);
}

TEST(CommandSelection, OkKeepsExactlyTheChosenNumbers) {
  CommandSelection selection;
  selection.Open();
  selection.Choose(48);
  selection.Choose(3);
  selection.Accept();
  // Accept also switches off numbers that were available before but not chosen.
  for (int n = 0; n < 255; ++n) EXPECT_EQ(selection.Available(n), n == 3 || n == 48) << n;
}

}  // namespace
}  // namespace jqx
