/*
 * Checks how command data are read, decoded into rows, edited and turned into write frames.
 * CommandIoTest sends a prepared reply through a Link, passes the record to DecodeCommandRecord
 * and compares the rows, while the frames sent are kept in written. The CommandIoEdit tests start
 * from Shown, which fills a CommandIoData without a gateway, then call CommitEdit and DeviceWrite.
 * Rows 0 and 1 are the two status rows in the plain display, so the data fields of a command start
 * at row 2.
 */
#include <gtest/gtest.h>

#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "catalogue/program_files.h"
#include "codec/packed_ascii.h"
#include "diagnostics/command_io.h"
#include "link/protocol.h"
#include "tests/support/canned_transport.h"

namespace jqx {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

class CommandIoTest : public ::testing::Test {
 protected:
  // Needs the libraries and the catalogue file beside the test program. A failed assertion here
  // keeps the test body from running.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(libraries.Load(&error)) << error;
    ASSERT_EQ(LoadCatalogueFrom(ExecutableFolder() + "/" + kCatalogueFileName, catalogue), nullptr);
  }
  // Refreshes command `number` against a gateway answering with `data`
  // (status bytes and data) for command index k.
  Rows Refresh(int number, const Bytes& data, const ByteEntrySelection& selection = {},
               int readIndex = 5) {
    Bytes payload = data;
    // The reply starts with the command index in two bytes, high byte first, and the 5 matches the
    // default readIndex.
    payload.insert(payload.begin(), {0, 5});
    Link link(std::make_unique<test::CannedTransport>(
        std::vector<Bytes>{MakeFrame(kFrameReadCommandData, payload)}, &written));
    const CommandData result = DecodeCommandRecord(
        number, ReadCommandRecord(link, number, readIndex), selection, catalogue, libraries);
    Rows rows;
    for (const ListRow& row : result.rows) rows.emplace_back(row.item, row.value);
    return rows;
  }
  LookupLibraries libraries;
  HartCatalogue catalogue;
  std::vector<Bytes> written;
};

TEST_F(CommandIoTest, PrimaryVariable) {
  // After the two status bytes come unit 0x27 = 39 and the float 0x41200000 = 10.0, high byte
  // first.
  EXPECT_EQ(Refresh(1, {0x00, 0x00, 0x27, 0x41, 0x20, 0x00, 0x00}),
            (Rows{{"Communication_Status", "NoErr"},
                  {"Response Code", "Success"},
                  {"Primary Variable Units Code", "milliamperes"},
                  {"Primary Variable", "10.000000"}}));
  // The request carries length 2, index 5 and a check byte that is the sum of the bytes before it:
  // 7 + 2 + 0 + 5 = 0x0E.
  EXPECT_EQ(written.front(), (Bytes{0x07, 0x02, 0x00, 0x05, 0x0E}));
}

TEST_F(CommandIoTest, StatusAndResponseCodes) {
  // The same code 16 has different texts for commands 0 and 1, so a response code can only be read
  // together with its command.
  EXPECT_EQ(Refresh(0, {0x00, 16})[1].second, "Undefine");
  EXPECT_EQ(Refresh(1, {0x00, 16})[1].second, "AccessRestrict");
  // The top bit of the first status byte marks a communication error. The 16 after it is then not
  // shown as a response code, and the value whose bytes did not arrive reads as zero.
  const Rows overflow = Refresh(1, {0x82, 16, 0x27});
  EXPECT_EQ(overflow[0].second, "BufferOverflowErr");
  EXPECT_EQ(overflow[1].second, "Success");
  EXPECT_EQ(overflow[3].second, "0.000000");
  EXPECT_EQ(Refresh(1, {0x83})[0].second, "Reserved");
  EXPECT_EQ(MapResponseCode(6, 12), 8);
  EXPECT_EQ(ResponseCodeText(MapResponseCode(6, 2)), "PollAddrErr");
}

TEST_F(CommandIoTest, DeviceInformationAndIdentity) {
  Bytes data = {0, 0, 0, 6, 39};
  // Two status bytes and 18 data bytes. Data byte 15 is the write protection, and the transfer
  // function code 6 at byte 1 has no text, so its row stays empty.
  data.resize(2 + 18, 0);
  data[2 + 15] = 1;
  const Rows rows = Refresh(15, data);
  EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"TransferFuncCode", ""}));
  EXPECT_EQ(rows[4].second, "milliamperes");
  EXPECT_EQ(rows[8], (std::pair<std::string, std::string>{"WriteProtectCode", "yes"}));
  EXPECT_EQ(TransferFunctionText(231), "SquareRootPlus");
  EXPECT_EQ(AlarmSelectionText(7), "LastValue");
  // Data byte 0 gets no row. Bytes 1 to 8 give one row each, and bytes 9 to 11 form one number:
  // 0x010203 = 66051. With the status rows that makes 11.
  const Rows identity = Refresh(0, {0, 0, 254, 17, 0x21, 5, 7, 1, 3, 8, 0, 0x01, 0x02, 0x03});
  EXPECT_EQ(identity[2], (std::pair<std::string, std::string>{"Manufactory", "Endress+Hauser"}));
  EXPECT_EQ(identity[10], (std::pair<std::string, std::string>{"Device ID", "66051"}));
  EXPECT_EQ(identity.size(), 11u);
  EXPECT_EQ(Refresh(11, {0, 0}).back(), (std::pair<std::string, std::string>{"Tag", ""}));
}

TEST_F(CommandIoTest, AdvancedDisplayFollowsTheEntries) {
  ByteEntrySelection selection;
  selection.advanced = 1;
  // An entry holds a start byte and a swap flag. Swapped, 00 00 40 80 becomes 40 80 00 00, which
  // is 4.0. The status rows come first wherever byte 63 stands in the list, and the unit at byte 4
  // is not shown because it has no entry.
  selection.entries = {{5, 0}, {63, 0}, {0, 1}};  // PV, status, current swapped
  Bytes data = {0, 0, 0x00, 0x00, 0x40, 0x80, 32, 0x41, 0x20, 0x00, 0x00};
  data.resize(26, 0);
  EXPECT_EQ(Refresh(3, data, selection), (Rows{{"Communication_Status", "NoErr"},
                                               {"Response Code", "Success"},
                                               {"Primary Variable", "10.000000"},
                                               {"Primary Variable Current", "4.000000"}}));
  selection.entries = {{1, 0}, {9, 0}, {0, 0}};  // manufacturer, device ID; byte 0 shows nothing
  EXPECT_EQ(Refresh(0, {0, 0, 254, 38, 1, 2, 3, 4, 5, 6, 7, 0, 0, 9}, selection),
            (Rows{{"Manufactory", "Rosemount (Emerson)"}, {"Device ID", "9"}}));
}

// A write command shows the device's values read with its read command
// (17 with 12's data); without one its fields are empty and nothing is sent.
TEST_F(CommandIoTest, WriteCommandsShowTheDevicesValuesOrEmptyFields) {
  const Rows message = Refresh(17, {}, {}, -1);
  EXPECT_EQ(message.size(), 3u);
  EXPECT_EQ(message[2], (std::pair<std::string, std::string>{"Message", ""}));
  EXPECT_EQ(Refresh(19, {}, {}, -1)[2].second, "0");
  EXPECT_TRUE(written.empty());
  Bytes data = {0, 0};
  // 32 characters of 6 bits each fill exactly 24 bytes.
  Bytes packed(24);
  ASSERT_TRUE(PackInto("HELLO", packed));
  data.insert(data.end(), packed.begin(), packed.end());
  EXPECT_EQ(Refresh(17, data)[2].second.substr(0, 5), "HELLO");
  EXPECT_FALSE(RefreshAllowed(18));
  EXPECT_TRUE(RefreshAllowed(11));
  EXPECT_FALSE(EditAllowed(3));
  EXPECT_TRUE(EditAllowed(11));
}

// The command IO data of a write command as its window holds it: the rows a
// refresh shows (17 to 19 without asking the gateway), then edits.
CommandIoData Shown(int command) {
  // Both are left as constructed, because the edited rows need neither catalogue texts nor library
  // names.
  static const HartCatalogue catalogue;
  static const LookupLibraries libraries;
  CommandIoData data(command, 3);
  Link unused;
  data.Show(DecodeCommandRecord(command, ReadCommandRecord(unused, command, command >= 17 ? -1 : 3),
                                {}, catalogue, libraries));
  // The link has no transport, so a command that asks the gateway can end without rows. Forty zero
  // bytes then stand in for its record.
  if (data.Data().rows.empty()) {
    data.Show(DecodeRecord(command, std::vector<std::uint8_t>(40, 0), {}, catalogue, libraries));
  }
  return data;
}

TEST(CommandIoEdit, TypedValues) {
  struct Case {
    int command, row;
    std::string typed, kept, message;
  };
  // Numbers are limited to their field: 20 becomes the highest poll address 15. The 257 is first
  // cut to one byte, 257 - 256 = 1, whereas 16777216 is held at the three-byte limit. Dates need
  // two digits and dashes; day, month and year are limited separately, so 31-02 passes, and years
  // run from 1900 to 1900 + 255. Texts are put in capitals and filled with blanks to a multiple of
  // four, and untouched groups of four read as question marks.
  const std::vector<Case> cases = {
      {6, 2, "20", "15", ""},
      {6, 3, "2", "1", ""},
      {6, 2, "257", "1", ""},
      {18, 4, "31-02-2024", "31-02-2024", ""},
      {18, 4, "1-2-2024", "", "Date format error!"},
      {18, 4, "31/02/2024", "", "Date format error!"},
      {18, 4, "45-13-1800", "31-12-1900", ""},
      {18, 4, "01-01-2200", "01-01-2155", ""},
      {18, 2, "ab", "AB  ????", ""},
      {11, 11, "ab", "AB  ????", ""},
      {18, 2, "", "        ", ""},
      {18, 3, "", std::string(16, '?'), ""},
      {17, 2, "hello", "HELLO   " + std::string(24, '?'), ""},
      {19, 2, "16777216", "16777215", ""},
      {19, 2, "-5", "0", ""},
  };
  for (const Case& c : cases) {
    CommandIoData data = Shown(c.command);
    ASSERT_TRUE(data.RowEditable(c.row)) << c.command << " " << c.row;
    const EditedValue edited = data.CommitEdit(c.row, c.typed);
    EXPECT_EQ(edited.ok, c.message.empty()) << c.typed;
    EXPECT_EQ(edited.text, c.kept) << c.typed;
    EXPECT_EQ(edited.message, c.message) << c.typed;
    if (edited.ok) {
      // An accepted value is also stored in the row, in its corrected form and not as typed.
      EXPECT_EQ(data.Data().rows[static_cast<std::size_t>(c.row)].value, c.kept);
    }
  }
  CommandIoData identity = Shown(11);
  EXPECT_FALSE(identity.CommitEdit(5, "x").ok);
  EXPECT_FALSE(identity.RowEditable(10));
  EXPECT_FALSE(Shown(18).RowEditable(1));
  EXPECT_FALSE(Shown(3).RowEditable(2));
  const ParsedDate date = ParseDate("45-13-1800");
  // The parsed year counts from 1900, so the limited year 1900 comes out as 0.
  EXPECT_EQ(std::vector<int>({date.day, date.month, date.year}), std::vector<int>({31, 12, 0}));
}

TEST(CommandIoEdit, WriteFrames) {
  std::vector<std::string> messages;
  CommandIoData tag = Shown(11);
  tag.CommitEdit(11, "ab");
  const Bytes tagFrame = tag.DeviceWrite(messages);
  // Four bytes of header, six for the eight packed characters and one check byte. The length 8
  // counts the index and the tag.
  ASSERT_EQ(tagFrame.size(), 11u);
  EXPECT_EQ(Bytes(tagFrame.begin(), tagFrame.begin() + 4), (Bytes{0x47, 0x08, 0x00, 0x03}));
  // "ab" fills only the first group of four characters; the second group is three bytes of 0xFF,
  // which unpack to four question marks.
  EXPECT_EQ(Bytes(tagFrame.end() - 4, tagFrame.end() - 1), (Bytes{0xFF, 0xFF, 0xFF}));
  CommandIoData assembly = Shown(19);
  assembly.CommitEdit(2, "16777215");
  // The sum of the bytes before the check byte is 0x34C, of which only the low byte 0x4C is kept.
  EXPECT_EQ(assembly.DeviceWrite(messages),
            (Bytes{0x47, 0x05, 0x00, 0x03, 0xFF, 0xFF, 0xFF, 0x4C}));
  CommandIoData address = Shown(6);
  address.CommitEdit(2, "0");
  address.CommitEdit(3, "1");
  EXPECT_EQ(address.DeviceWrite(messages), MakeFrame(0x47, {0, 3, 0, 1}));
  EXPECT_TRUE(messages.empty());
  // Nothing the engineer did not give is written: a field never read from
  // the device must be typed, and an illegal character stops the write.
  CommandIoData device = Shown(18);
  device.CommitEdit(2, "TAG");
  EXPECT_TRUE(device.DeviceWrite(messages).empty());
  // Only the descriptor is named, although the date has not been typed either.
  EXPECT_EQ(messages, std::vector<std::string>{std::string(kFieldNotKnown) + "Descriptor"});
  messages.clear();
  device.CommitEdit(3, "BOILER");
  device.CommitEdit(4, "16-12-2026");
  device.CommitEdit(2, "TAG\t");
  EXPECT_TRUE(device.DeviceWrite(messages).empty());
  EXPECT_EQ(messages, std::vector<std::string>{"Has Illegal char"});
  // The tag keeps 8 characters, so a character typed past them never reaches
  // the frame.
  messages.clear();
  device.CommitEdit(2, "TAG12345\t");
  // Header 4, tag 6, descriptor 12, date 3 and check byte 1 make 26.
  EXPECT_EQ(device.DeviceWrite(messages).size(), 26u);
  EXPECT_TRUE(messages.empty());
  // Read from the device, the fields not typed keep the device's values.
  CommandData read = device.Data();
  // With this mark the untyped descriptor counts as known, so DeviceWrite may send it back.
  read.fromDevice = true;
  read.rows[3].value = "BOILER FEED ????";
  device.Show(read);
  device.CommitEdit(2, "PT-101");
  const Bytes kept = device.DeviceWrite(messages);
  ASSERT_EQ(kept.size(), 26u);
  Bytes descriptor(12);
  ASSERT_TRUE(PackInto("BOILER FEED ????", descriptor));
  // The descriptor follows the 4 header bytes and the 6 tag bytes, so it fills bytes 10 to 21.
  EXPECT_EQ(Bytes(kept.begin() + 10, kept.begin() + 22), descriptor);
}

}  // namespace
}  // namespace jqx
