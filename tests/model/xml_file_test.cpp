/*
 * Loads configurations from example files or inline text into the fixture's product, then checks
 * the objects in memory and the text saved from them. Where the saved tree matters, pugixml parses
 * it, so the writer is not judged by the product's own reader alone. Saved texts are compared
 * after WithoutDateTime, because a save records its time. The tests also cover how files in the
 * older layout are renamed, filled up and written back, and what happens to documents that are
 * incomplete or are not configurations at all.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <regex>

#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using test::ExamplePath;
using test::WithoutDateTime;

// Both loaders return the product's own result: 1 for a configuration that was taken over, 0 for
// one that was refused. Tests assert on it first, since the checks that follow would otherwise
// look at whatever was open before.
class XmlFileTest : public test::ModelTest {
 protected:
  int LoadExample(const std::string& name) { return product.Load(ExamplePath(name)); }
  int LoadText(const std::string& text) { return product.LoadFromString(text); }
};

// Names and Value attributes of an element's children.
std::vector<std::pair<std::string, std::string>> Children(pugi::xml_node parent) {
  std::vector<std::pair<std::string, std::string>> children;
  for (pugi::xml_node e : parent.children()) {
    const pugi::xml_attribute value = e.attribute("Value");
    children.emplace_back(e.name(), value ? value.value() : "<none>");
  }
  return children;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A document with only a HART bus in point-to-point mode whose node list
// holds one node with the given command list content.
std::string PointToPointDocument(const std::string& commands) {
  // The list element is called S on purpose of nothing but brevity: the node is still found, so
  // the list is recognised by its place under ProtocalType. CurrentModeType has to follow
  // ProtocalType directly, because the mode is read by position. SlaveAddress holds no Item, which
  // leaves the node without a slave-address parameter.
  return "<JQXAutomation Value=\"x\"><Hartbus Value=\"Channel1\"><ProtocalType Value=\"P\">"
         "<S Value=\"S\"><Node Value=\"Node(0)\"><SlaveAddress Value=\"SlaveAddress\"/>"
         "<CommandList Value=\"CommandList\">" +
         commands +
         "</CommandList><NodeID Value=\"0\"/></Node></S></ProtocalType>"
         "<CurrentModeType Value=\"4\"/></Hartbus></JQXAutomation>";
}

// Walks the tree by position as well as by name, so an element that is moved, added or left out
// fails here even if its content is right.
TEST_F(XmlFileTest, DefaultDocumentHasTheDocumentedTree) {
  const std::string text = product.SaveToString();
  EXPECT_EQ(text.substr(0, text.find('\n')), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  const pugi::xml_node root = document.document_element();
  EXPECT_STREQ(root.name(), "JQXAutomation");
  EXPECT_EQ(Children(root), (Pairs{{"Company", "Company"},
                                   {"Product", "Product"},
                                   {"Profibus", "PROFIBUS"},
                                   {"Hartbus", "Channel1"}}));
  const pugi::xml_node header = root.first_child();
  const Pairs headerChildren = Children(header);
  ASSERT_EQ(headerChildren.size(), 6u);
  EXPECT_EQ(headerChildren[0], (std::pair<std::string, std::string>{"Name", "JQX Automation"}));
  EXPECT_EQ(headerChildren[3], (std::pair<std::string, std::string>{"Author", "JQX Automation"}));
  EXPECT_EQ(headerChildren[4], (std::pair<std::string, std::string>{"Version", "2.0.0.0"}));
  // regex_match has to cover the whole value, so a fraction of a second or a time zone after the
  // seconds would fail.
  EXPECT_TRUE(
      std::regex_match(headerChildren[5].second, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
  EXPECT_EQ(Children(header.next_sibling()), (Pairs{{"ProductName", "NM350-ZP-RS"}}));

  const pugi::xml_node fieldbus = header.next_sibling().next_sibling();
  EXPECT_EQ(Children(fieldbus), (Pairs{{"ProtocalType", "ProtocalType"},
                                       {"CurrentModeType", "0"},
                                       {"ItemList", "ItemList"}}));
  // The fieldbus keeps its parameters in three lists under ProtocalType, nine in the first, while
  // its own ItemList stays empty. The HART bus below does fill its ItemList.
  const pugi::xml_node lists = fieldbus.first_child();
  EXPECT_EQ(Children(lists).size(), 3u);
  EXPECT_EQ(Children(lists.first_child()).size(), 9u);
  EXPECT_TRUE(Children(fieldbus.child("ItemList")).empty());

  const pugi::xml_node hart = fieldbus.next_sibling();
  EXPECT_EQ(Children(hart), (Pairs{{"ProtocalType", "ProtocalType"},
                                   {"CurrentModeType", "4"},
                                   {"ItemList", "ItemList"}}));
  EXPECT_EQ(Children(hart.first_child()),
            (Pairs{{"SinglePointModeItemList", "SinglePointModeItemList"},
                   {"MulPointModeItemList", "MulPointModeItemList"}}));
  const pugi::xml_node firstParameter = hart.child("ItemList").first_child();
  // Ref is compared with the value just read from the same element, so this checks its place and
  // name but not its wording. The other four children are compared in full.
  EXPECT_EQ(Children(firstParameter),
            (Pairs{{"Ref", firstParameter.first_child().attribute("Value").value()},
                   {"CurrentVal", "Primary Master"},
                   {"State", "2"},
                   {"Enable", "1"},
                   {"Combo", "Combo"}}));
}

// Pins the indentation of four spaces a level and the space before the closing slash, which a
// parsed comparison would not notice.
TEST_F(XmlFileTest, PrinterLayout) {
  const std::string text = product.SaveToString();
  EXPECT_NE(
      text.find("\n    <Company Value=\"Company\">\n        <Name Value=\"JQX Automation\" />"),
      std::string::npos);
  // Help texts keep their CR LF as character references.
  EXPECT_NE(text.find("Set to Zero:Clear the data.&#x0D;&#x0A;Keep:Keep the last data."),
            std::string::npos);
  // A raw carriage return inside an attribute would be normalised away by an XML parser, so line
  // ends in help texts must appear as character references.
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

// A new configuration spells the bus "Profibus" in four help phrases, and loading turns them into
// "PROFIBUS". The expected text is therefore the first save with those phrases changed, and any
// other difference fails.
TEST_F(XmlFileTest, SaveLoadSaveDiffersOnlyInDateTimeAndProfibus) {
  const std::string first = product.SaveToString();
  ASSERT_EQ(LoadText(first), 1);
  const std::string second = product.SaveToString();
  std::string expected = WithoutDateTime(first);
  for (const char* from : {"Number of Profibus input-byte", "Number of Profibus output-byte",
                           "Through the Profibus master", "side of Profibus-DP"}) {
    std::string to = from;
    to.replace(to.find("Profibus"), 8, "PROFIBUS");
    // The search starts from the beginning each time and still ends, because it is case-sensitive:
    // "side of Profibus-DP" becomes "side of PROFIBUS-DP", which no longer matches. Both spellings
    // have the same length.
    for (std::size_t pos; (pos = expected.find(from)) != std::string::npos;) {
      expected.replace(pos, std::string(from).size(), to);
    }
  }
  EXPECT_EQ(WithoutDateTime(second), expected);
  // The parameter's name keeps its spelling; the change applies to the help text beside it.
  EXPECT_EQ(fieldbus().ProfibusList()[1]->Name, "Profibus input bytes");
  EXPECT_EQ(fieldbus().ProfibusList()[1]->Ref, "Number of PROFIBUS input-byte");
}

// Compares one save with the next rather than with the example file, so the file's own formatting
// does not matter.
TEST_F(XmlFileTest, EveryExampleRoundTripsExactly) {
  for (const char* name : {"point-to-point.xml", "multi-drop.xml", "advanced.xml"}) {
    ASSERT_EQ(LoadExample(name), 1) << name;
    const std::string once = product.SaveToString();
    ASSERT_EQ(LoadText(once), 1);
    EXPECT_EQ(WithoutDateTime(product.SaveToString()), WithoutDateTime(once)) << name;
  }
}

TEST_F(XmlFileTest, AwkwardTextsSurviveExactly) {
  // The literal is split before the last C because a hex escape takes as many hex digits as
  // follow: "\xb0C" would be read as one escape. The written-out "&#x41;" must come back as those
  // six characters and not as the letter A, so the ampersand itself has to be escaped on saving.
  const std::string awkward =
      "line one\r\nline two\ttab \"quoted\" 'single' <tag> & amp; &#x41; \x01\x7f caf\xc3\xa9 "
      "25\xc2\xb0"
      "C";
  CVelaItem* item = fieldbus().ModbusList()[0];
  item->Ref = awkward;
  item->CurrentVal = awkward;
  item->Combo.push_back(awkward);
  hart().GetItem(0)->Name = awkward;
  ASSERT_EQ(LoadText(product.SaveToString()), 1);
  // The item is fetched again, since the pointer from before the load need not belong to the
  // configuration now open.
  item = fieldbus().ModbusList()[0];
  EXPECT_EQ(item->Ref, awkward);
  EXPECT_EQ(item->CurrentVal, awkward);
  EXPECT_EQ(item->Combo.back(), awkward);
  EXPECT_EQ(hart().GetItem(0)->Name, awkward);
}

// An older file is filled up in memory and cut down again on saving: a loaded command has 41
// items, with the configuration mode set to "Basic", but ten of them are written back, starting
// with the output mode.
TEST_F(XmlFileTest, Version1FileLoadsAndSavesAsVersion1) {
  ASSERT_EQ(LoadExample("version1.xml"), 1);
  EXPECT_EQ(product.FormatFlag(), 1);
  ASSERT_EQ(hart().P2PNodes().size(), 1u);
  for (CVelaCommand* command : hart().P2PNodes()[0]->Commands()) {
    EXPECT_EQ(command->GetItemCount(), 41);
    EXPECT_EQ(command->GetItem(kPosConfigMode)->CurrentVal, "Basic");
    EXPECT_EQ(command->GetItem(kPosOutputMode)->Name, "Command output mode");
  }
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(product.SaveToString().c_str()));
  const pugi::xml_node root = saved.document_element();
  EXPECT_STREQ(root.first_child().child("Version").attribute("Value").value(), "1.0.0.0");
  // Steps from ProtocalType to its first list, the point-to-point one, and on to that list's first
  // node.
  const pugi::xml_node commandList =
      root.child("Hartbus").first_child().first_child().first_child().child("CommandList");
  int commands = 0;
  for (pugi::xml_node command : commandList.children()) {
    ++commands;
    const Pairs items = Children(command.child("ItemList"));
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].second, "Command output mode");
  }
  // Without this count the loop above would also pass on a command list that is empty or was not
  // found.
  EXPECT_EQ(commands, 2);
}

TEST_F(XmlFileTest, LegacyNamesLoadAsCurrentNames) {
  ASSERT_EQ(LoadExample("version1.xml"), 1);  // written with the older names
  // The fieldbus constants count from 1, so they need the -1 as vector indexes, while GetItem
  // takes kHartRetries as it is.
  const CVelaItem* clear = fieldbus().ModbusList()[kModbusClearAfterTimeout - 1];
  EXPECT_EQ(clear->Name, "Clear after Timeout");
  EXPECT_EQ(clear->CurrentVal, "Set to zero");
  EXPECT_EQ(clear->Combo, (std::vector<std::string>{"Keep", "Set to zero"}));
  EXPECT_EQ(clear->Ref, kRetriesHelpText);
  const CVelaItem* retries = fieldbus().ModbusList()[kModbusRetries - 1];
  EXPECT_EQ(retries->Name, "Number of retries before taking timeout action");
  EXPECT_EQ(retries->Enable, 1);
  const CVelaItem* profibusClear = fieldbus().ProfibusList()[kProfibusClearAfterTimeout - 1];
  EXPECT_EQ(profibusClear->Name, "Clear after Timeout");
  EXPECT_EQ(profibusClear->CurrentVal, "Set to zero");
  EXPECT_EQ(profibusClear->Combo, (std::vector<std::string>{"Keep", "Clear"}));
  EXPECT_EQ(fieldbus().ProfibusList()[kProfibusRetries - 1]->Name,
            "Number of retries before taking timeout action");
  EXPECT_EQ(hart().GetItem(kHartRetries)->Name, "Number of retries");
}

// The unchanged file loads with the Modbus retries enabled, as the test above shows. Once the
// first clear setting in the text says "Keep", the same parameter loads with Enable 0.
TEST_F(XmlFileTest, LegacyRetriesFollowAKeepSetting) {
  std::string text = test::ReadText(ExamplePath("version1.xml"));
  text.replace(text.find("<CurrentVal Value=\"Clear\" />"), 27, "<CurrentVal Value=\"Keep\" />");
  ASSERT_EQ(LoadText(text), 1);
  EXPECT_EQ(fieldbus().ModbusList()[kModbusRetries - 1]->Enable, 0);
}

// The flag is 1 after an older file, 0 after a current file or a reset, and 2 once an advanced
// command has been chosen in a new configuration. Both 0 and 2 save as version 2.0.0.0.
TEST_F(XmlFileTest, FormatFlagNeverDropsData) {
  ASSERT_EQ(LoadExample("version1.xml"), 1);
  EXPECT_EQ(product.FormatFlag(), 1);
  // The order matters: a flag left at 1 by the previous file would save this one in the older
  // layout, which has no room for the byte entries.
  ASSERT_EQ(LoadExample("advanced.xml"), 1);  // a version-2 file after a version-1 file
  EXPECT_EQ(product.FormatFlag(), 0);
  EXPECT_NE(product.SaveToString().find("Advanced configuration data is saved"), std::string::npos);

  ASSERT_EQ(LoadExample("version1.xml"), 1);
  product.ResetToDefault();  // a new configuration
  EXPECT_EQ(product.FormatFlag(), 0);
  CVelaCommand* command = hart().AddNode()->AddHartCommand(3);
  command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
  product.NoteAdvancedChosen();
  EXPECT_EQ(product.FormatFlag(), 2);
  EXPECT_NE(product.SaveToString().find("<Version Value=\"2.0.0.0\" />"), std::string::npos);
}

// The layout belongs to each configuration: loading another one (to verify,
// or in a test) changes nothing about how the open one is saved.
TEST_F(XmlFileTest, FormatFlagBelongsToItsProduct) {
  ASSERT_EQ(LoadExample("version1.xml"), 1);
  CProductZP480 other;
  other.Initialise();
  ASSERT_EQ(other.Load(ExamplePath("advanced.xml")), 1);
  EXPECT_EQ(other.FormatFlag(), 0);
  EXPECT_EQ(product.FormatFlag(), 1);
  EXPECT_NE(product.SaveToString().find("<Version Value=\"1.0.0.0\" />"), std::string::npos);
  // The same check the other way round: resetting one product to the current layout must leave
  // another that holds an older file saving as 1.0.0.0.
  CProductZP480 fresh;
  fresh.Initialise();
  ASSERT_EQ(fresh.Load(ExamplePath("version1.xml")), 1);
  product.ResetToDefault();
  EXPECT_NE(product.SaveToString().find("<Version Value=\"2.0.0.0\" />"), std::string::npos);
  EXPECT_NE(fresh.SaveToString().find("<Version Value=\"1.0.0.0\" />"), std::string::npos);
}

// Memory and file differ in size here too: the command has 41 items, but the file gets 11 ordinary
// ones and the three byte entries in use, 14 elements together.
TEST_F(XmlFileTest, AdvancedCommandWritesTheEntriesInUse) {
  ASSERT_EQ(LoadExample("advanced.xml"), 1);
  CVelaCommand* command = hart().GetMultiNode(0)->FindCommand(3);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->GetItemCount(), 41);
  EXPECT_EQ(command->ByteEntryCount(), 3);
  const ByteEntry first(*command->GetItem(kPosFirstByteEntry));
  EXPECT_EQ(first.Address(), "100");
  EXPECT_EQ(first.Swap(), 1);
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(product.SaveToString().c_str()));
  int entries = 0;
  int items = 0;
  // Leads to the second command of the first multi-drop node.
  const pugi::xml_node itemList = saved.document_element()
                                      .child("Hartbus")
                                      .first_child()
                                      .child("MulPointModeItemList")
                                      .first_child()
                                      .child("CommandList")
                                      .first_child()
                                      .next_sibling()
                                      .child("ItemList");
  for (pugi::xml_node e : itemList.children()) {
    // Byte entries are Item elements like the rest and share this one Value, which is what tells
    // them apart.
    const bool entry =
        std::string(e.attribute("Value").value()) == "Advanced configuration data is saved";
    (entry ? entries : items)++;
  }
  EXPECT_EQ(items, 11);
  EXPECT_EQ(entries, 3);
}

// Cuts the text from the first byte entry up to the end of its list, so the ordinary items before
// it stay. The first entry then loads with length "1", yet ByteEntryCount remains 0: the default
// length alone does not make an entry count as used.
TEST_F(XmlFileTest, AdvancedCommandWithoutEntriesGetsLengthOne) {
  std::string text = test::ReadText(ExamplePath("advanced.xml"));
  const std::size_t entry = text.find("<Item Value=\"Advanced configuration data is saved\">");
  text.erase(entry, text.find("</ItemList>", entry) - entry);
  ASSERT_EQ(LoadText(text), 1);
  CVelaCommand* command = hart().GetMultiNode(0)->FindCommand(3);
  EXPECT_EQ(ByteEntry(*command->GetItem(kPosFirstByteEntry)).Length(), "1");
  EXPECT_EQ(command->ByteEntryCount(), 0);
}

// Another program's XML, or a root without a bus, would open as an empty
// configuration: it is refused and the open configuration stays.
TEST_F(XmlFileTest, WhatIsNotAConfigurationIsRefused) {
  const struct {
    const char* text;
    const char* cause;
  } cases[] = {
      {"<foo/>", "(its root element is <foo> instead of <JQXAutomation>)"},
      {"<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"><g/></svg>",
       "(its root element is <svg> instead of <JQXAutomation>)"},
      {"<JQXAutomation Value=\"JQXAutomation\"><Product Value=\"Product\"/></JQXAutomation>",
       "(it holds no bus)"},
  };
  // The added node makes the open configuration differ from a new one, so a refused load that had
  // reset it on the way would show in the comparison.
  hart().AddNode();
  const std::string before = test::WithoutDateTime(product.SaveToString());
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(product.LoadFromString(c.text, &error), 0) << c.text;
    EXPECT_EQ(error, std::string(kNotAConfiguration) + " " + c.cause);
    EXPECT_EQ(test::WithoutDateTime(product.SaveToString()), before);
  }
}

TEST_F(XmlFileTest, PartialDocumentsLoadWhatIsThere) {
  const std::string head = "<?xml version=\"1.0\" ?><JQXAutomation Value=\"JQXAutomation\">";
  std::string text = product.SaveToString();
  // With its Value changed, the HART element is no longer taken as that bus and its parameters
  // stay empty. The fieldbus is still there, so the load succeeds.
  text.replace(text.find("Channel1"), 8, "Channel2");
  ASSERT_EQ(LoadText(text), 1);
  EXPECT_TRUE(hart().Items().empty());
  EXPECT_EQ(fieldbus().ModbusList().size(), 9u);

  // Extra stands directly after ProtocalType, so its 5 becomes the mode and the 4 in the real
  // CurrentModeType has no effect.
  ASSERT_EQ(
      LoadText(head + "<Hartbus Value=\"Channel1\"><ProtocalType Value=\"P\"/><Extra Value=\"5\"/>"
                      "<CurrentModeType Value=\"4\"/></Hartbus></JQXAutomation>"),
      1);
  EXPECT_EQ(hart().GetMode(), 5);  // positional: the extra element is read as the mode
}

// State 2 is what a new configuration writes for a parameter with a Combo. When the Combo is
// missing, the load still succeeds, the state is kept and the list of choices is empty.
TEST_F(XmlFileTest, ChoiceItemWithoutComboLoadsWithNoChoices) {
  const std::string text =
      "<JQXAutomation Value=\"x\"><Hartbus Value=\"Channel1\"><ProtocalType Value=\"P\"/>"
      "<CurrentModeType Value=\"4\"/><ItemList Value=\"ItemList\"><Item Value=\"Polling\">"
      "<Ref Value=\"r\"/><CurrentVal Value=\"Enable\"/><State Value=\"2\"/><Enable Value=\"1\"/>"
      "</Item></ItemList></Hartbus></JQXAutomation>";
  ASSERT_EQ(LoadText(text), 1);
  ASSERT_EQ(hart().Items().size(), 1u);
  EXPECT_TRUE(hart().Items()[0]->Combo.empty());
  EXPECT_EQ(hart().Items()[0]->State, 2);
}

// The second command lacks an ItemList, so reading ends there and the third is not reached
// although it has one. One command out of three remains, and the load still reports success.
TEST_F(XmlFileTest, NodeReadingStopsAtACommandWithoutItemList) {
  const std::string text = PointToPointDocument(
      "<Command Value=\"Command ID1\"><CommandType Value=\"0\"/><ItemList Value=\"ItemList\"/>"
      "<CommandID Value=\"1\"/></Command>"
      "<Command Value=\"Command ID2\"><CommandType Value=\"0\"/></Command>"
      "<Command Value=\"Command ID3\"><CommandType Value=\"0\"/><ItemList Value=\"ItemList\"/>"
      "</Command>");
  ASSERT_EQ(LoadText(text), 1);
  ASSERT_EQ(hart().P2PNodes().size(), 1u);
  CVelaNode* node = hart().P2PNodes()[0];
  EXPECT_EQ(node->GetCommandCount(), 1);
  // With no item at index 0, Validate has to cope with the missing address and still answer
  // kResultOk.
  EXPECT_EQ(node->GetItem(0), nullptr);  // no slave-address item in the file
  EXPECT_EQ(node->Validate(), kResultOk);
  EXPECT_EQ(node->GetCommand(0)->GetItemCount(), 0);
}

// A command with three items must not be padded to full length or given byte entries on saving.
TEST_F(XmlFileTest, ShortCommandIsSavedAsItWasRead) {
  const std::string text = PointToPointDocument(
      "<Command Value=\"Command ID1\"><CommandType Value=\"0\"/><ItemList Value=\"ItemList\">"
      "<Item Value=\"A\"/><Item Value=\"B\"/><Item Value=\"C\"/></ItemList>"
      "<CommandID Value=\"1\"/></Command>");
  ASSERT_EQ(LoadText(text), 1);
  const std::string saved = product.SaveToString();
  EXPECT_NE(saved.find("<Item Value=\"C\">"), std::string::npos);
  std::size_t count = 0;
  // This pattern stops before the end of the tag, so a second copy would be counted whether or not
  // it has children. Moving on by one keeps the same match from being found again.
  for (std::size_t pos = 0; (pos = saved.find("<Item Value=\"C\"", pos)) != std::string::npos;
       ++pos) {
    ++count;
  }
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(saved.find("Advanced configuration data is saved"), std::string::npos);
}

}  // namespace
}  // namespace jqx
