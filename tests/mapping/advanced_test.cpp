/*
 * Checks how a command's byte entries are turned into a field selection, edited and written back.
 * SwitchToAdvanced makes a default selection and stores it as entries. PrepareAdvancedConfig loads
 * stored entries into the catalogue and returns a session for an AdvancedEditor, whose edits
 * change the catalogue's selection only. RebuildByteEntries or StoreAdvancedConfig then writes
 * that selection to the command, while DiscardAdvancedConfig leaves the command alone. The
 * catalogue is shared by all of these calls, so the fixture installs a small one before each test
 * and resets it afterwards.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "mapping/advanced_config.h"
#include "mapping/advanced_editor.h"
#include "mapping/auto_map.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "tests/support/model_fixture.h"
#include "tests/support/test_catalogue.h"

namespace jqx {
namespace {

using test::Field;

// Serves both as the HART command number and as the catalogue key of its fields.
constexpr int kHart = 3;

// Command 3 of the test catalogue: one byte at 0, then four 4-byte fields.
class AdvancedTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Whether a field was ever removed is remembered outside the fixture, so a removal in one test
    // would otherwise show in the next.
    ResetFieldRemoved();
    test::InstallCatalogue({Field(kHart, 0, 1), Field(kHart, 1, 4), Field(kHart, 5, 4),
                            Field(kHart, 9, 4), Field(kHart, 13, 4)});
    command = hart().AddNode()->AddHartCommand(kHart);
  }
  void TearDown() override { ResetCatalogue(); }

  // A copy of one entry's values, comparable as a whole, so a list taken before a step can be
  // checked against the one after it.
  struct EntryView {
    int inUse, swap;
    std::string offset, length, address;
    bool operator==(const EntryView&) const = default;
  };
  // Reads only as many entries as the command counts as in use; they sit in consecutive item
  // positions from kPosFirstByteEntry.
  std::vector<EntryView> Entries() {
    std::vector<EntryView> entries;
    for (int k = 0; k < command->ByteEntryCount(); ++k) {
      const ByteEntry e(*command->GetItem(kPosFirstByteEntry + k));
      entries.push_back({e.InUse(), e.Swap(), e.Offset(), e.Length(), e.Address()});
    }
    return entries;
  }
  std::vector<std::string> RowLabels(const AdvancedEditor& editor) {
    std::vector<std::string> labels;
    for (const auto& row : editor.Rows()) labels.push_back(row.label);
    return labels;
  }

  CVelaCommand* command = nullptr;
};

TEST_F(AdvancedTest, SwitchWithReceiveLengthZeroMapsTheFourByteFields) {
  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  EXPECT_EQ(command->GetItem(kPosConfigMode)->CurrentVal, "Advanced");
  // With no receive length to go by, the default takes the four-byte fields, each with its swap
  // on, and leaves out byte 0 and the command status.
  EXPECT_EQ(Entries(), (std::vector<EntryView>{{1, 1, "1", "4", "0"},
                                               {1, 1, "5", "4", "0"},
                                               {1, 1, "9", "4", "0"},
                                               {1, 1, "13", "4", "0"}}));
  // The selection in the catalogue is working state; once the entries are stored no record may
  // stay selected, or the next session would start with leftovers.
  for (int r = 0; r < kRecordsPerCommand; ++r)
    EXPECT_EQ(TheCatalogue().Record(kHart, r).selected, 0);
}

TEST_F(AdvancedTest, SwitchWithReceiveLengthSevenMapsWhatFits) {
  command->GetItem(kPosReceiveBytes)->CurrentVal = "7";
  command->GetItem(kPosReceiveAddress)->CurrentVal = "40";
  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  // The old receive range is used up by the switch: it decides the selection and is then set to 0.
  EXPECT_EQ(command->GetItem(kPosReceiveBytes)->CurrentVal, "0");
  EXPECT_EQ(command->GetItem(kPosReceiveAddress)->CurrentVal, "0");
  // Seven bytes hold the two status bytes, byte 0 and the field at 1-4 (2 + 1 + 4). The command
  // status is stored under offset 63, and these entries start without a swap.
  EXPECT_EQ(Entries(), (std::vector<EntryView>{
                           {1, 0, "63", "2", "0"}, {1, 0, "0", "1", "0"}, {1, 0, "1", "4", "0"}}));
}

// Entries at byte ranges the catalogue does not list (past the response, or
// a listed start with another length) are shown by their range and stored
// back unchanged; preparing and discarding never touch the command.
TEST_F(AdvancedTest, EntriesTheCatalogueDoesNotListAreKeptAsStored) {
  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  // The response ends at byte 16, so 36-37 lies past it.
  ByteEntry(*command->GetItem(kPosFirstByteEntry + 1)).SetOffset("36");
  ByteEntry(*command->GetItem(kPosFirstByteEntry + 1)).SetLength("2");
  ByteEntry(*command->GetItem(kPosFirstByteEntry + 2)).SetLength("2");  // bytes 9-10
  // Set after the switch, which would have cleared it, to show below that preparing and discarding
  // keep it and storing does not.
  command->GetItem(kPosReceiveBytes)->CurrentVal = "7";
  const std::vector<EntryView> stored = Entries();

  AdvancedSession session = PrepareAdvancedConfig(*command, TheCatalogue());
  EXPECT_EQ(command->GetItem(kPosReceiveBytes)->CurrentVal, "7");
  AdvancedEditor editor(TheCatalogue(), session);
  editor.Open();
  // Listed fields come first and the unlisted ranges follow, which is why 9-10 stands last.
  EXPECT_EQ(RowLabels(editor), (std::vector<std::string>{"1-4", "13-16", "36-37", "9-10"}));
  EXPECT_EQ(editor.Description(2), kUnlistedFieldDescription);
  DiscardAdvancedConfig(*command, TheCatalogue());
  EXPECT_EQ(Entries(), stored);
  EXPECT_EQ(command->GetItem(kPosReceiveBytes)->CurrentVal, "7");

  AdvancedEditor again(TheCatalogue(), PrepareAdvancedConfig(*command, TheCatalogue()));
  again.Open();
  ASSERT_EQ(StoreAdvancedConfig(*command, TheCatalogue()), kResultOk);
  // Storing writes the entries in the order of the rows, so 13-16 moves up to second place; every
  // range and swap is kept.
  EXPECT_EQ(Entries(), (std::vector<EntryView>{{1, 1, "1", "4", "0"},
                                               {1, 1, "13", "4", "0"},
                                               {1, 1, "36", "2", "0"},
                                               {1, 1, "9", "2", "0"}}));
  EXPECT_EQ(command->GetItem(kPosReceiveBytes)->CurrentVal, "0");
  for (int r = 0; r < kRecordsPerCommand; ++r) {
    // After a store no record of the command may still count as spare.
    EXPECT_FALSE(IsSpareRecord(TheCatalogue(), kHart, r)) << r;
  }
}

TEST_F(AdvancedTest, CommandStatusMappedAfterTwoFieldsComesFirst) {
  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  AdvancedSession session = PrepareAdvancedConfig(*command, TheCatalogue());
  AdvancedEditor editor(TheCatalogue(), session);
  editor.Open();
  EXPECT_EQ(RowLabels(editor), (std::vector<std::string>{"1-4", "5-8", "9-12", "13-16"}));
  // The higher row goes first, because removing row 2 would move row 3 down.
  editor.Remove(3);
  editor.Remove(2);
  ASSERT_EQ(editor.Unmapped().front().text, "Command Status");
  EXPECT_EQ(editor.Unmapped()[1].text, "Byte 0");
  EXPECT_EQ(editor.Add(0), "");
  // The row's place follows the field and not the order of adding: the status was added last and
  // is listed first.
  EXPECT_EQ(RowLabels(editor), (std::vector<std::string>{"Command Status", "1-4", "5-8"}));
  EXPECT_EQ(editor.Rows()[0].swap, "No swap");
  EXPECT_FALSE(editor.Rows()[0].swapEditable);
  EXPECT_EQ(editor.Description(0), "Communication Status And Response Code ");
  EXPECT_EQ(editor.MappedBlockCount(), 3);
  ASSERT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOk);
  // The status keeps its place in the entries too: offset 63, two bytes, no swap.
  EXPECT_EQ(Entries().front(), (EntryView{1, 0, "63", "2", "0"}));
  EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(AdvancedTest, EditorAddressAndSwapEdits) {
  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  AdvancedEditor editor(TheCatalogue(), PrepareAdvancedConfig(*command, TheCatalogue()));
  editor.Open();
  // Valid addresses run from 0 to 1599. A leading zero or an empty text counts as an illegal
  // character, not as a number out of range.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1600", "Data out of range"},
      {"-1", "Data out of range"},
      {"12a", "Has Illegal char"},
      {"012", "Has Illegal char"},
      {"", "Has Illegal char"},
      {"1599", ""},
      {"20", ""},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(editor.CommitAddress(1, text), message);
  EXPECT_EQ(editor.Rows()[1].address, "20");
  // The register is half the byte address: 20 gives 10. The address is the last one accepted
  // above.
  EXPECT_EQ(editor.Rows()[1].reg, "10");
  editor.ChooseSwap(1, "No swap");
  EXPECT_EQ(editor.Rows()[1].swap, "No swap");
  // An empty choice is ignored and the earlier one stays.
  editor.ChooseSwap(1, "");
  EXPECT_EQ(editor.Rows()[1].swap, "No swap");
  // Closing the window either way keeps the edits.
  ASSERT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOk);
  EXPECT_EQ(Entries()[1], (EntryView{1, 0, "5", "4", "20"}));
}

TEST_F(AdvancedTest, ReopeningLoadsTheSelectionFromTheEntries) {
  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  ByteEntry(*command->GetItem(kPosFirstByteEntry + 2)).SetAddress("50");
  AdvancedEditor editor(TheCatalogue(), PrepareAdvancedConfig(*command, TheCatalogue()));
  editor.Open();
  ASSERT_EQ(editor.Rows().size(), 4u);
  EXPECT_EQ(editor.Rows()[2].address, "50");
  // The four stored fields are selected again, which leaves only the two that the default skipped.
  EXPECT_EQ(editor.Unmapped().size(), 2u);  // "Command Status" and "Byte 0"
  EXPECT_EQ(editor.Add(1), "");
  EXPECT_EQ(editor.Rows()[0].label, "0");
  EXPECT_EQ(editor.Rows()[0].swap, "No swap");
  ASSERT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOk);
  EXPECT_EQ(Entries().size(), 5u);
  // Byte 0 now takes the first entry, so the field with address 50 moves from index 2 to 3 and
  // takes its address along.
  EXPECT_EQ(Entries()[3].address, "50");
}

TEST_F(AdvancedTest, RemovingEverythingLeavesLengthOneAndAutoMapPlacesEntries) {
  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  {
    AdvancedEditor editor(TheCatalogue(), PrepareAdvancedConfig(*command, TheCatalogue()));
    editor.Open();
    while (!editor.Rows().empty()) editor.Remove(0);
    ASSERT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOk);
  }
  EXPECT_TRUE(FieldRemovedEver());
  EXPECT_EQ(command->ByteEntryCount(), 0);
  // A count of 0 does not clear the positions: the first one still reads a length of 4.
  EXPECT_EQ(ByteEntry(*command->GetItem(kPosFirstByteEntry)).Length(), "4");

  // A fresh command that had entries before gets no default selection.
  CVelaCommand* other = hart().GetP2PNode(0)->AddHartCommand(kHart);
  // A length of 1 in the first position is what marks the command as having had entries.
  ByteEntry(*other->GetItem(kPosFirstByteEntry)).SetLength("1");
  ASSERT_EQ(SwitchToAdvanced(*other, TheCatalogue()), kResultOk);
  EXPECT_EQ(other->ByteEntryCount(), 0);

  ASSERT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOk);
  AutoMap(hart());
  EXPECT_EQ(ByteEntry(*command->GetItem(kPosFirstByteEntry)).Address(), "0");
  EXPECT_EQ(ByteEntry(*command->GetItem(kPosFirstByteEntry + 3)).Address(), "0");
}

TEST_F(AdvancedTest, SelectionsLargerThanTheCommandAreRefused) {
  std::vector<data::FieldRow> rows;
  // Thirty four-byte fields at 0, 4, 8 and so on up to 116, five more than the command has entry
  // positions for.
  for (int k = 0; k < 30; ++k) rows.push_back(Field(kHart, 4 * k, 4));
  test::InstallCatalogue(rows);
  EXPECT_EQ(SwitchToAdvanced(*command, TheCatalogue()), kResultOutOfRange);
  EXPECT_EQ(prompt.messages,
            std::vector<std::string>{"The selection has 30 fields; this command has room for 25."});
  // A refused switch must leave the mode alone, or the command would be Advanced without the
  // entries for it.
  EXPECT_EQ(command->GetItem(kPosConfigMode)->CurrentVal, "Basic");

  AdvancedSession session = PrepareAdvancedConfig(*command, TheCatalogue());
  session.previousFirstLength = 1;  // nothing selected by default
  AdvancedEditor editor(TheCatalogue(), session);
  editor.Open();
  // Index 0 is the command status, so adding index 1 each time takes the next field as the list
  // shrinks.
  for (int k = 0; k < 25; ++k) EXPECT_EQ(editor.Add(1), "") << k;
  EXPECT_EQ(editor.Add(1), "The selection has 26 fields; this command has room for 25.");
  // The refused 26th field must not be counted.
  EXPECT_EQ(editor.MappedBlockCount(), 25);
  ASSERT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOk);
  EXPECT_EQ(command->ByteEntryCount(), 25);
}

// Opened on a command whose receive length selects more fields than it has
// entry positions: the window starts with what fits, and a rebuild that is
// refused anyway leaves the previous entries in place.
TEST_F(AdvancedTest, DefaultSelectionBeyondTheEntryPositions) {
  std::vector<data::FieldRow> rows;
  for (int k = 0; k < 30; ++k) rows.push_back(Field(kHart, 4 * k, 4));
  test::InstallCatalogue(rows);
  command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
  // 200 bytes are more than the status and all 30 fields need (2 + 120), so the entry positions
  // are the only limit.
  command->GetItem(kPosReceiveBytes)->CurrentVal = "200";
  ByteEntry first(*command->GetItem(kPosFirstByteEntry));
  first.SetInUse(1);
  first.SetOffset("4");
  first.SetLength("4");
  first.SetAddress("300");
  first.SetEnableCount("1");
  const std::vector<EntryView> before = Entries();

  AdvancedSession session = PrepareAdvancedConfig(*command, TheCatalogue());
  // Selects the records directly, past the editor and its limit, so that the rebuild itself has to
  // refuse.
  for (int k = 0; k < 30; ++k) TheCatalogue().Record(kHart, k).selected = 1;
  TheCatalogue().MappedBlockCount(kHart) = 30;
  EXPECT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOutOfRange);
  EXPECT_EQ(Entries(), before);

  session = PrepareAdvancedConfig(*command, TheCatalogue());
  // Undoes the forced selection, so that opening the editor has to choose the fields from the
  // receive length.
  for (int k = 0; k < 30; ++k) TheCatalogue().Record(kHart, k).selected = 0;
  session.previousReceiveLength = 200;
  AdvancedEditor editor(TheCatalogue(), session);
  editor.Open();
  // The command status takes one of the 25 positions, which leaves room for 24 fields.
  ASSERT_EQ(editor.MappedBlockCount(), 25);
  EXPECT_EQ(editor.Rows().front().label, "Command Status");
  ASSERT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOk);
  EXPECT_EQ(command->ByteEntryCount(), 25);
}

// What the grid lists is what is stored: a swapped field of another length
// shows its swap and can have it taken off.
TEST_F(AdvancedTest, StoredSwapIsListedForEveryLength) {
  ByteEntry entry(*command->GetItem(kPosFirstByteEntry));
  command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
  entry.SetInUse(1);
  // A one-byte field gets no swap when the editor adds it, so this one can only come from a stored
  // entry.
  entry.SetSwap(1);
  entry.SetOffset("0");
  entry.SetLength("1");
  entry.SetEnableCount("1");
  AdvancedEditor editor(TheCatalogue(), PrepareAdvancedConfig(*command, TheCatalogue()));
  editor.Open();
  ASSERT_EQ(RowLabels(editor), std::vector<std::string>{"0"});
  EXPECT_EQ(editor.Rows()[0].swap, "Register swap");
  EXPECT_TRUE(editor.Rows()[0].swapEditable);
  editor.ChooseSwap(0, "No swap");
  ASSERT_EQ(RebuildByteEntries(*command, TheCatalogue()), kResultOk);
  EXPECT_EQ(Entries(), (std::vector<EntryView>{{1, 0, "0", "1", "0"}}));
}

}  // namespace
}  // namespace jqx
