/*
 * Checks how the catalogue file is parsed, queried and found. Most tests build a small catalogue
 * in memory with CatalogueBytes, sometimes damage it at a known offset, and hand it to Parse; one
 * compares the built file with the field table it comes from. The look-up test works on the shared
 * catalogue and on the current folder, both of which belong to the whole process, so it has to put
 * them back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "catalogue/catalogue.h"
#include "catalogue/program_files.h"
#include "data/field_table.h"
#include "model/command.h"
#include "tests/support/recording_prompt.h"
#include "tests/support/test_catalogue.h"

namespace jqx {
namespace {

using test::Field;

std::string BuiltCatalogue() {
  return ExecutableFolder() + "/" + kCatalogueFileName;
}

// Writes the value low byte first, as the file stores it: 1000 becomes E8 03 00 00.
void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<unsigned>(i)];
  return value;
}

TEST(Catalogue, GeneratedFileHoldsExactlyTheSourceTable) {
  std::vector<data::FieldRow> rows;
  std::string error;
  ASSERT_TRUE(data::ReadFieldTable(JQX_FIELD_TABLE, rows, &error)) << error;
  HartCatalogue catalogue;
  ASSERT_EQ(LoadCatalogueFrom(BuiltCatalogue(), catalogue), nullptr);
  std::vector<int> seen(kCatalogueCommands, 0);
  for (const data::FieldRow& row : rows) {
    // The rows of a command are numbered in the order they stand in the source table, so k is the
    // position the record must have in the catalogue.
    const int k = seen[static_cast<std::size_t>(row.command)]++;
    const FieldRecord& record = catalogue.Record(row.command, k);
    EXPECT_EQ(record.startByte, row.start) << row.command << "/" << k;
    EXPECT_EQ(record.byteCount, row.count) << row.command << "/" << k;
    EXPECT_EQ(catalogue.FieldDescription(row.command, k), row.description);
    EXPECT_EQ(catalogue.FieldLabel(row.command, k), ByteRangeText(row.start, row.count));
  }
  for (int n = 0; n < kCatalogueCommands; ++n) {
    // A command keeps at most 36 fields. The status record exists for every command and is not
    // part of the count.
    EXPECT_EQ(catalogue.FieldCount(n), std::min(seen[static_cast<std::size_t>(n)], 36)) << n;
    const FieldRecord& status = catalogue.Record(n, kCommandStatusRecord);
    EXPECT_EQ(status.startByte, 63);
    EXPECT_EQ(status.byteCount, 2);
  }
  // The decoders show commands 0 and 11 as nine single bytes, then bytes 9 to 11.
  EXPECT_EQ(catalogue.FieldLabel(0, 9), "9-11");
  EXPECT_EQ(catalogue.FieldLabel(11, 8), "8");
  // Four bytes from byte 5 end at 5 + 4 - 1 = 8.
  EXPECT_EQ(catalogue.FieldLabel(3, 2), "5-8");
  EXPECT_EQ(catalogue.FieldCount(4), 0);
}

TEST(Catalogue, LabelsLimitsAndCommandStatus) {
  // The arguments are command, start byte and byte count. A count of 0 is labelled like a single
  // byte, so the first two rows both read "5".
  std::vector<data::FieldRow> rows = {Field(1, 5, 1), Field(1, 5, 0), Field(1, 5, 4),
                                      Field(2, 63, 1), Field(260, 0, 4)};
  for (int k = 0; k < 40; ++k) rows.push_back(Field(9, k, 1));
  HartCatalogue catalogue;
  ASSERT_TRUE(catalogue.Parse(test::CatalogueBytes(rows)));
  EXPECT_EQ(catalogue.FieldLabel(1, 0), "5");
  EXPECT_EQ(catalogue.FieldLabel(1, 1), "5");
  EXPECT_EQ(catalogue.FieldLabel(1, 2), "5-8");
  EXPECT_EQ(catalogue.FieldCount(9), 36);
  // Of the 40 rows the last one kept is number 35. Number 36 then answers with the status record,
  // which starts at byte 63.
  EXPECT_EQ(catalogue.Record(9, 35).startByte, 35);
  EXPECT_EQ(catalogue.Record(9, 36).startByte, 63);  // never a catalogue field
  // Byte 63 leads to the status record unless the command has a field of its own starting there,
  // as command 2 does. Another start byte without a field gives -1.
  EXPECT_EQ(catalogue.FindFieldByStart(1, 63), kCommandStatusRecord);
  EXPECT_EQ(catalogue.FindFieldByStart(2, 63), 0);
  EXPECT_EQ(catalogue.FindFieldByStart(1, 4), -1);
  EXPECT_EQ(catalogue.FieldCount(7), 0);  // absent: only the "Command Status" record
  EXPECT_EQ(catalogue.FindFieldByStart(7, 63), kCommandStatusRecord);
  EXPECT_EQ(catalogue.FieldCount(260), 0);
  EXPECT_EQ(catalogue.FieldLabel(300, 0), "");
}

TEST(Catalogue, ListedWithZeroFields) {
  std::vector<std::uint8_t> bytes = test::CatalogueBytes({Field(5, 0, 1)});
  // The word at 24 is the offset of the field-list area. The index starts at 64 with 68 bytes per
  // command, so the entry of command 5 is at 64 + 340 = 404, and its first word is the list's
  // offset within the area. A list begins with its field count, which is set to 0 here.
  const std::uint32_t list = GetU32(bytes, 24) + GetU32(bytes, 64 + 5 * 68);
  PutU32(bytes, list, 0);
  HartCatalogue catalogue;
  ASSERT_TRUE(catalogue.Parse(bytes));
  EXPECT_EQ(catalogue.FieldCount(5), 0);
}

TEST(Catalogue, SignatureNeedsItsZeroByte) {
  std::vector<std::uint8_t> bytes = test::CatalogueBytes({Field(1, 0, 1)});
  // Byte 15 is the last one before the index offset at 16 and must be zero.
  bytes[15] = 'x';
  HartCatalogue catalogue;
  EXPECT_FALSE(catalogue.Parse(bytes));
}

TEST(Catalogue, TruncatedAtEveryLengthIsRefusedAndChangesNothing) {
  const std::vector<std::uint8_t> full = test::CatalogueBytes({Field(1, 0, 1), Field(1, 1, 4)});
  HartCatalogue catalogue;
  // A valid catalogue is loaded first, so that a refused Parse has something it could spoil.
  // Command 3 must still be there after all the failures, and nothing of command 1 may have come
  // in.
  ASSERT_TRUE(catalogue.Parse(test::CatalogueBytes({Field(3, 7, 2)})));
  for (std::size_t length = 0; length < full.size(); ++length) {
    EXPECT_FALSE(catalogue.Parse({full.begin(), full.begin() + static_cast<long>(length)}))
        << length;
  }
  EXPECT_EQ(catalogue.FieldCount(3), 1);
  EXPECT_EQ(catalogue.FieldCount(1), 0);
}

TEST(Catalogue, OffsetsAndCountsPastTheEndAreRefused) {
  const std::vector<std::uint8_t> good = test::CatalogueBytes({Field(1, 0, 1), Field(1, 1, 4)});
  const std::uint32_t entry = 64 + 1 * 68;
  const std::uint32_t list = GetU32(good, 24) + GetU32(good, entry);
  // Each pair is a file offset and the word written there. Values near the top of the range would
  // wrap in 32-bit sums: 0xFFFFFFF0 + 68 comes out as 52, which looks like a valid offset. The
  // smaller ones point inside or just at the end of the file but leave too little room; 100 bytes,
  // for example, hold only one whole index entry.
  const std::vector<std::pair<std::size_t, std::uint32_t>> damage = {
      {16, 0xFFFFFFF0},  // index offset
      {16, static_cast<std::uint32_t>(good.size() - 100)},
      {24, 0xFFFFFFFF},  // field-list area
      {32, 0xFFFFFFFF},  // text area
      {32, static_cast<std::uint32_t>(good.size())},
      {entry, 0x7FFFFFFF},  // a command's field list
      {list, 0xFFFFFFFF},   // field count
      {list, 1000},
      {list + 4 + 12, 0xFFFFFFF0},  // a description's offset
  };
  for (const auto& [at, value] : damage) {
    std::vector<std::uint8_t> bytes = good;
    PutU32(bytes, at, value);
    HartCatalogue catalogue;
    EXPECT_FALSE(catalogue.Parse(bytes)) << at << " = " << value;
  }
}

TEST(Catalogue, DescriptionsAreCutAt999Characters) {
  data::FieldRow row = Field(1, 0, 1);
  // An overlong text does not make Parse fail; it is only shortened.
  row.description = std::string(1500, 'd');
  HartCatalogue catalogue;
  ASSERT_TRUE(catalogue.Parse(test::CatalogueBytes({row})));
  EXPECT_EQ(catalogue.FieldDescription(1, 0).size(), 999u);
}

// The catalogue is found in the current folder first, then beside the program.
TEST(Catalogue, LookUpOrderAndMessages) {
  // mkdtemp writes the name it chose over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/jqx-catalogue-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(folder.c_str()), 0);

  test::RecordingPrompt prompt;
  ResetCatalogue();
  // The new folder is still empty, so the search goes on to the program's own folder.
  EXPECT_EQ(LoadCatalogue(), 1);  // from beside the test program
  EXPECT_GT(TheCatalogue().FieldCount(3), 0);

  const std::vector<std::uint8_t> local = test::CatalogueBytes({Field(200, 1, 2)});
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is loaded.
  std::ofstream(kCatalogueFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(local.data()), static_cast<long>(local.size()));
  ResetCatalogue();
  EXPECT_EQ(LoadCatalogue(), 1);
  EXPECT_EQ(TheCatalogue().FieldCount(200), 1);
  // The local file takes the place of the built one and is not merged with it, so command 3 has no
  // fields now.
  EXPECT_EQ(TheCatalogue().FieldCount(3), 0);

  std::ofstream(kCatalogueFileName, std::ios::binary) << "not a catalogue";
  // A damaged file in the current folder ends the search with a message, although a good one lies
  // beside the program. It is the only message recorded, so the earlier loads prompted nothing.
  EXPECT_EQ(LoadCatalogue(), 0);
  EXPECT_EQ(prompt.messages, std::vector<std::string>{"bad form file!"});
  HartCatalogue unused;
  EXPECT_STREQ(LoadCatalogueFrom(folder + "/missing.bin", unused), "open bin file failed!");

  // Leave the folder before deleting it, and reset the shared catalogue afterwards so that later
  // tests do not meet this one's state.
  ASSERT_EQ(chdir(previous), 0);
  std::system(("rm -rf '" + folder + "'").c_str());
  ResetCatalogue();
}

}  // namespace
}  // namespace jqx
