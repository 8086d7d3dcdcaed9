// Damaged and hostile files: never a crash or hang, and a file that cannot be
// read leaves the open configuration exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/command.h"
#include "model/node.h"
#include "model/xml_document.h"
#include "tests/model/earlier_reader.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/exercise.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using test::WithoutDateTime;

// Keeps one configuration together with its saved text, which is the yardstick for a refused load.
// Tests that only damage the input go through LoadAndCheck; those that expect a certain result or
// message load directly.
class XmlRobustnessTest : public test::ModelTest {
 protected:
  // The base set-up must come first because it initialises the product. The added node and command
  // put content beyond the default in the configuration, so before also reveals a load that merely
  // reset it.
  void SetUp() override {
    ModelTest::SetUp();
    hart().AddNode()->AddHartCommand(3);
    before = WithoutDateTime(product.SaveToString());
  }

  // Loads text, which must be read as the earlier reader read it; a refused
  // file must leave the configuration unchanged, and
  // whatever was loaded must come back the same from its own saved file and
  // show every node and command the saved file holds.
  void LoadAndCheck(const std::string& text, const std::string& label) {
    // This works from the text alone and is not given the fixture's product, so before still
    // describes the open configuration when the load below starts.
    test::ExpectSameAsEarlierReader(text, label);
    std::string error;
    // A result of 0 means refused. That path needs no reset: the configuration has just been
    // compared with before, so both still match for the next input.
    if (product.LoadFromString(text, &error) == 0) {
      EXPECT_FALSE(error.empty()) << label;
      EXPECT_EQ(WithoutDateTime(product.SaveToString()), before) << label;
      return;
    }
    // Taken straight after the load, before the display operations further down change the
    // configuration. It serves both as the input of the second product and as the text that
    // product must save again.
    const std::string saved = WithoutDateTime(product.SaveToString());
    CProductZP480 reloaded;
    reloaded.Initialise();
    // A failed assertion returns from this helper only, not from the test that called it.
    ASSERT_EQ(reloaded.LoadFromString(saved), 1) << label;
    EXPECT_EQ(WithoutDateTime(reloaded.SaveToString()), saved) << label;
    const test::ExerciseSummary shown = test::ExerciseConfiguration(product);
    // The space in the searched text matters: it matches "<Node Value=" but not "<NodeID Value=".
    // The counts come from saved, not from a new save, because exercising the product may have
    // added a node.
    EXPECT_EQ(shown.nodes, Occurrences(saved, "<Node Value=")) << label;
    EXPECT_EQ(shown.commands, Occurrences(saved, "<Command Value=")) << label;
    EXPECT_LE(shown.rows, kGridItemCount * shown.commands) << label;
    // The loaded configuration has been altered by now, so the product goes back to the default
    // with the same node and command. before is taken afresh from it, ready for the next input in
    // a loop.
    product.ResetToDefault();
    hart().AddNode()->AddHartCommand(3);
    before = WithoutDateTime(product.SaveToString());
  }

  // Counts matches by searching again from one character past the start of the last one, until
  // find reports npos.
  static int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (std::size_t pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + 1)) {
      ++count;
    }
    return count;
  }

  // The saved text, without its DateTime, that a refused load must still produce; renewed after
  // each accepted load.
  std::string before;
};

// A small but complete file: one multi-drop node with an advanced command.
std::string SmallFile() {
  std::string items;
  // Eleven ordinary items, I0 to I10. The first has the current value "Advanced" and the others
  // their own index, so I3 holds 3.
  for (int i = 0; i < 11; ++i) {
    items += "<Item Value=\"I" + std::to_string(i) + "\"><Ref Value=\"r\"/><CurrentVal Value=\"" +
             (i == 0 ? std::string("Advanced") : std::to_string(i)) +
             "\"/><State Value=\"2\"/><Enable Value=\"1\"/><Combo Value=\"Combo\">"
             "<ComboIndex Value=\"Basic\"/></Combo></Item>";
  }
  // Two byte entries come after the ordinary items, in step with their EnableCount of 2 and with
  // the count SmallFileLoads expects.
  for (int k = 0; k < 2; ++k) {
    items +=
        "<Item Value=\"Advanced configuration data is saved\"><Enable Value=\"1\"/>"
        "<Swap Value=\"0\"/><Address Value=\"10\"/><Offset Value=\"2\"/>"
        "<EnableCount Value=\"2\"/><Length Value=\"4\"/></Item>";
  }
  // Other tests edit this text by searching for exact fragments, so its spelling and spacing are
  // part of their input. If a fragment such as the EnableCount element were written differently,
  // its replacement would quietly change nothing and the undamaged file would be tested instead.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><JQXAutomation Value=\"JQXAutomation\">"
         "<Company Value=\"Company\"><Name Value=\"n\"/><Tel Value=\"\"/><Address Value=\"\"/>"
         "<Author Value=\"\"/><Version Value=\"2.0.0.0\"/></Company>"
         "<Profibus Value=\"PROFIBUS\"><ProtocalType Value=\"ProtocalType\">"
         "<ModbusSlaveModeItemList Value=\"ModbusSlaveModeItemList\"><Item Value=\"Baud Rate\">"
         "<Ref Value=\"r\"/><CurrentVal Value=\"9600\"/><State Value=\"2\"/><Enable Value=\"1\"/>"
         "</Item></ModbusSlaveModeItemList><CommonModeItemList Value=\"CommonModeItemList\"/>"
         "<ProfibusSlaveModeItemList Value=\"ProfibusSlaveModeItemList\"/></ProtocalType>"
         "<CurrentModeType Value=\"0\"/></Profibus><Hartbus Value=\"Channel1\">"
         "<ProtocalType Value=\"ProtocalType\"><S Value=\"S\"/><M Value=\"M\">"
         "<Node Value=\"Node(2)\"><SlaveAddress Value=\"SlaveAddress\"><Item Value=\"Hart slave "
         "address\"><Ref Value=\"\"/><CurrentVal Value=\"2\"/><State Value=\"1\"/>"
         "<Enable Value=\"1\"/></Item></SlaveAddress><CommandList Value=\"CommandList\">"
         "<Command Value=\"Command ID3\"><CommandType Value=\"0\"/><ItemList Value=\"ItemList\">" +
         items +
         "</ItemList><CommandID Value=\"3\"/></Command></CommandList><NodeID Value=\"2\"/>"
         "<CommandCount Value=\"1\"/></Node></M></ProtocalType><CurrentModeType Value=\"5\"/>"
         "<ItemList Value=\"ItemList\"/></Hartbus></JQXAutomation>";
}

// Shows that the undamaged text is accepted and its parts are found, without which the damaged
// variants made from it would prove little.
TEST_F(XmlRobustnessTest, SmallFileLoads) {
  ASSERT_EQ(product.LoadFromString(SmallFile()), 1);
  ASSERT_EQ(hart().MultiNodes().size(), 1u);
  EXPECT_EQ(hart().MultiNodes()[0]->GetCommand(0)->ByteEntryCount(), 2);
}

// Length 0 is the empty file and the last one lacks just the final character; the complete text is
// left to SmallFileLoads. The label carries the length, so a failing cut can be repeated alone.
TEST_F(XmlRobustnessTest, TruncatedAtEveryLength) {
  const std::string full = SmallFile();
  for (std::size_t length = 0; length < full.size(); ++length) {
    LoadAndCheck(full.substr(0, length), "length " + std::to_string(length));
  }
}

TEST_F(XmlRobustnessTest, TruncatedExampleFiles) {
  for (const char* name : {"multi-drop.xml", "advanced.xml", "version1.xml"}) {
    const std::string full = test::ReadText(test::ExamplePath(name));
    // Cuts at 0, 97, 194 and so on sample the file, as each cut costs a complete LoadAndCheck.
    for (std::size_t length = 0; length < full.size(); length += 97) {
      LoadAndCheck(full.substr(0, length), std::string(name) + " " + std::to_string(length));
    }
  }
}

TEST_F(XmlRobustnessTest, HostileValues) {
  const std::string full = SmallFile();
  // Replaces every occurrence. The position moves past the inserted text, so a replacement that
  // contains the searched text is not matched again: "<Node Value" becomes "<Node/><Node Value",
  // and searching from the same place would find it without end. With an empty replacement the
  // position stays, but the text gets shorter.
  auto replaced = [&full](const std::string& from, const std::string& to) {
    std::string text = full;
    for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) {
      text.replace(pos, from.size(), to);
    }
    return text;
  };
  // The numbers lie at or beyond the limits of integer types: 2147483647 and -2147483648 are the
  // ends of a 32-bit int, 4000000000 fits 32 bits only without a sign, and the long run of nines
  // does not fit even 64 bits. The table does not say whether a case loads or is refused, since
  // LoadAndCheck has a check for either result.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Value=\"2\"", "Value=\"99999999999999999999999\""},
      {"Value=\"2\"", "Value=\"-2147483648\""},
      {"<EnableCount Value=\"2\"/>", "<EnableCount Value=\"2147483647\"/>"},
      {"<EnableCount Value=\"2\"/>", "<EnableCount Value=\"-5\"/>"},
      {"<CommandCount Value=\"1\"/>", "<CommandCount Value=\"4000000000\"/>"},
      {"<NodeID Value=\"2\"/>", "<NodeID Value=\"-1\"/>"},
      {"<NodeID Value=\"2\"/>", "<NodeID Value=\"2000000\"/>"},
      {"<CurrentModeType Value=\"5\"/>", "<CurrentModeType Value=\"-7\"/>"},
      {"<CurrentModeType Value=\"0\"/>", "<CurrentModeType Value=\"77\"/>"},
      {"<CommandID Value=\"3\"/>", "<CommandID Value=\"100000\"/>"},
      {" Value=\"", " Other=\""},                                   // every Value attribute missing
      {"<Ref Value=\"r\"/>", ""},                                   // items missing fields
      {"<Swap Value=\"0\"/>", ""},                                  // byte entries missing fields
      {"<CommandType Value=\"0\"/>", ""},                           // commands without a type
      {"<ItemList Value=\"ItemList\">", "<ItemList Value=\"x\">"},  // commands without items
      {"<Node Value", "<Node/><Node Value"},                        // an empty node element
      {"<Version Value=\"2.0.0.0\"/>", "<Version Value=\"1.0.0.0\"/>"},
  };
  for (const auto& [from, to] : cases) LoadAndCheck(replaced(from, to), from + " -> " + to);
}

TEST_F(XmlRobustnessTest, ByteEntriesBeyondWhatTheGatewayHoldsAreNotRead) {
  std::string text = SmallFile();
  // A byte entry with only its Enable element; the other fields are left out.
  const std::string entry =
      "<Item Value=\"Advanced configuration data is saved\"><Enable Value=\"1\"/></Item>";
  std::string many;
  for (int i = 0; i < 5000; ++i) many += entry;
  // Inserted just before the command's list closes, so the new entries follow the two that
  // SmallFile already wrote. The searched text includes CommandID because the bare closing tag
  // could match another list.
  text.insert(text.find("</ItemList><CommandID"), many);
  ASSERT_EQ(product.LoadFromString(text), 1);
  // Surplus entries are dropped and the load still succeeds: the items stop at the ordinary
  // positions plus the most byte entries a command may have.
  EXPECT_EQ(hart().MultiNodes()[0]->GetCommand(0)->GetItemCount(),
            kPosFirstByteEntry + kMaxByteEntries);
  EXPECT_EQ(test::ExerciseConfiguration(product).commands, 1);
}

// Every input that once made the reader fail (also run under valgrind,
// since the XML library itself is not built with the sanitizers).
TEST_F(XmlRobustnessTest, KeptFailureInputs) {
  // An empty folder would pass the loop without checking anything, so the files are counted and at
  // least one is required. Directory order is unspecified, which is why each label is the file's
  // name.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(JQX_XML_REGRESSIONS_DIR)) {
    if (entry.path().extension() != ".xml") continue;
    LoadAndCheck(test::ReadText(entry.path().string()), entry.path().filename().string());
    ++files;
  }
  EXPECT_GT(files, 0);
}

TEST_F(XmlRobustnessTest, RefusedDocuments) {
  // The explicit length 32 keeps the NUL and what follows it (15 + 1 + 16 characters); without it
  // the string would end at the NUL. The last two texts stress size and depth: 200000 opening
  // brackets, and 300000 nested elements that are never closed.
  const std::vector<std::string> cases = {
      "",
      "not xml at all",
      std::string("<JQXAutomation>\0</JQXAutomation>", 32),
      "<?xml version=\"1.0\" ?>",
      "<JQXAutomation Value=\"x\"><Unclosed>",
      "<JQXAutomation Value=\"x\"></Other>",
      std::string(200000, '<'),
      [] {
        std::string deep;
        for (int i = 0; i < 300000; ++i) deep += "<a>";
        return deep;
      }(),
  };
  // The label is cut to 40 characters, otherwise a failure in the nested case would print 900000
  // of them.
  for (const std::string& text : cases) LoadAndCheck(text, text.substr(0, 40));
}

// A file in UTF-16 or UTF-32 (with or without a byte-order mark) is told
// as such, not as text that is not XML; a NUL inside UTF-8 text is not.
TEST_F(XmlRobustnessTest, WideTextIsToldItIsNotUtf8) {
  // Widens ASCII text by adding a zero byte to each character: '<' (3C) becomes 00 3C in
  // big-endian order and 3C 00 in little-endian. The braces matter, since they build a string of
  // these two characters, where parentheses would mean a count and a fill character.
  const auto utf16 = [](const std::string& ascii, bool bigEndian) {
    std::string wide;
    for (char c : ascii) wide += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return wide;
  };
  const std::string document = "<?xml version=\"1.0\"?><JQXAutomation Value=\"x\"/>";
  // The third case has no byte-order mark, so only the zero bytes between the characters can give
  // it away. The last one has a single NUL in otherwise plain text and must get the other message.
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"\xFF\xFE" + utf16(document, false), kNotUtf8},
      {"\xFE\xFF" + utf16(document, true), kNotUtf8},
      {utf16(document, false), kNotUtf8},
      {std::string("<JQXAutomation>\0</JQXAutomation>", 32), kNotXml},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(product.LoadFromString(c.text, &error), 0);
    EXPECT_EQ(error, c.error);
  }
}

// Two different failures: a path that does not exist, whose message must carry the system's own
// wording, and a directory, which exists but cannot be read as a file. Neither may touch the open
// configuration.
TEST_F(XmlRobustnessTest, MissingAndUnreadableFiles) {
  std::string error;
  EXPECT_EQ(product.Load("/nonexistent/folder/file.xml", &error), 0);
  EXPECT_NE(error.find("No such file"), std::string::npos);
  EXPECT_EQ(product.Load("/", &error), 0);
  EXPECT_EQ(WithoutDateTime(product.SaveToString()), before);
}

}  // namespace
}  // namespace jqx
