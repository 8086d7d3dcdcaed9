// Every kind of edit is one step: taking it back gives the file saved
// before it byte for byte, making it again the file saved after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "catalogue/catalogue.h"
#include "catalogue/command_selection.h"
#include "editor/config_editor.h"
#include "editor/program_state.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"
#include "model/registry.h"
#include "model/state_visitor.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/recording_grid.h"
#include "tests/support/recording_prompt.h"
#include "tests/support/test_catalogue.h"

namespace jqx {
namespace {

using test::WithoutDateTime;

std::vector<data::FieldRow> FieldsOfEveryCommand() {
  std::vector<data::FieldRow> rows;
  for (int number = 0; number < 64; ++number) {
    rows.push_back(test::Field(number, 0, 4));
    rows.push_back(test::Field(number, 4, 4));
  }
  return rows;
}

class ConfigChangeTest : public ::testing::Test {
 public:  // the table of edit kinds drives the fixture
  void SetUp() override {
    product.Initialise();
    ResetProgramState();
    test::InstallCatalogue(FieldsOfEveryCommand());
    SetUserPrompt(&prompt);
    editor.SetChangeSink([this](ConfigChange change) { steps.push_back(std::move(change)); });
  }
  void TearDown() override { ResetCatalogue(); }

  // A configuration to edit: a file of the examples, or a new one with one
  // point-to-point node polling command 3.
  void Load(const std::string& name) {
    product.ResetToDefault();
    if (name.empty()) {
      product.Hartbus().AddNode()->AddHartCommand(3);
    } else {
      ASSERT_EQ(product.Load(std::string(JQX_EXAMPLES_DIR) + "/" + name), 1) << name;
    }
  }
  std::string Saved() const { return WithoutDateTime(product.SaveToString()); }
  CVelaNode* FirstNode() {
    const auto& nodes = product.Hartbus().CurrentNodes();
    return nodes.empty() ? nullptr : nodes.front();
  }
  CVelaCommand* FirstCommand() {
    CVelaNode* node = FirstNode();
    return node && node->GetCommandCount() > 0 ? node->GetCommand(0) : nullptr;
  }
  CVelaCommand* FirstAdvancedCommand() {
    for (CVelaNode* node : product.Hartbus().CurrentNodes()) {
      for (CVelaCommand* command : node->Commands()) {
        if (command->IsAdvanced()) return command;
      }
    }
    return nullptr;
  }
  void Select(int kind, CVelaObject* object) {
    records.push_back(std::make_unique<TreeRecord>(kind, object));
    editor.Show(records.back().get());
  }
  void Type(int row, const std::string& text) {
    editor.Click(row, 1);
    editor.CommitText(text);
  }
  void Choose(int row, const std::string& text) {
    const CellEditor opened = editor.Click(row, 1);
    for (std::size_t i = 0; i < opened.choices.size(); ++i) {
      if (opened.choices[i] == text) editor.CommitChoice(static_cast<int>(i));
    }
  }
  void SelectFirstCommand() {
    if (CVelaCommand* command = FirstCommand()) Select(kKindCommand, command);
  }

  CProductZP480 product;
  test::RecordingPrompt prompt;
  test::RecordingGrid grid;
  ConfigEditor editor{product, TheCatalogue(), grid};
  std::vector<std::unique_ptr<TreeRecord>> records;
  std::vector<ConfigChange> steps;
};

struct EditKind {
  const char* text;  // the step's name, "" when it depends on the file
  std::function<void(ConfigChangeTest&)> edit;
};

const char* const kConfigurations[] = {"", "advanced.xml", "multi-drop.xml", "point-to-point.xml",
                                       "version1.xml"};

TEST_F(ConfigChangeTest, EveryKindOfEditIsUndoneAndRedoneExactly) {
  const EditKind kinds[] = {
      {"Set Delay between polls to 1000",
       [](ConfigChangeTest& t) {
         t.Select(kKindHartbus, &t.product.Hartbus());
         t.Type(kHartPollDelay, "1000");
       }},
      {"",
       [](ConfigChangeTest& t) {
         t.Select(kKindHartbus, &t.product.Hartbus());
         const bool multi = t.product.Hartbus().GetMode() == kModeMultiDrop;
         t.Choose(kHartNetworkMode, multi ? "Point to point" : "Multi-drop");
       }},
      {"Set Mode to User Config",
       [](ConfigChangeTest& t) {
         t.Select(kKindFieldbus, &t.product.Fieldbus());
         t.Choose(0, "User Config");
       }},
      {"",
       [](ConfigChangeTest& t) {
         t.SelectFirstCommand();
         t.Type(kPosSendAddress, "3100");  // and its derived register
       }},
      {"Add node",
       [](ConfigChangeTest& t) {
         t.Select(kKindHartbus, &t.product.Hartbus());
         t.editor.AddNode();
       }},
      {"Delete node",
       [](ConfigChangeTest& t) {
         if (CVelaNode* node = t.FirstNode()) t.Select(kKindNode, node);
         t.editor.DeleteSelectedNode();
       }},
      {"Add command",
       [](ConfigChangeTest& t) {
         if (CVelaNode* node = t.FirstNode()) t.Select(kKindNode, node);
         std::optional<CommandSelection> selection = t.editor.PrepareAddCommands();
         if (!selection) return;
         selection->Open();
         selection->Choose(0);
         selection->Accept();
         t.editor.FinishAddCommands(&*selection);
       }},
      {"Delete command",
       [](ConfigChangeTest& t) {
         t.SelectFirstCommand();
         t.editor.DeleteSelectedCommand();
       }},
      {"Auto Mapping",
       [](ConfigChangeTest& t) {
         t.prompt.Script({Answer::kYes});
         t.editor.AskAndAutoMap();
       }},
      {"",
       [](ConfigChangeTest& t) {  // to advanced, or back to basic
         t.SelectFirstCommand();
         t.prompt.Script({Answer::kYes});
         const CVelaCommand* command = t.FirstCommand();
         t.Choose(kPosConfigMode, command && command->IsAdvanced() ? "Basic" : "Advanced");
       }},
      {"",
       [](ConfigChangeTest& t) {  // the advanced dialog confirmed with one more byte
         CVelaCommand* command = t.FirstAdvancedCommand();
         if (!command) return;
         t.Select(kKindCommand, command);
         t.editor.OpenAdvanced();
         // The dialog maps or unmaps the command's second field.
         FieldRecord& record = TheCatalogue().Record(command->HartNumber(), 1);
         record.selected = record.selected ? 0 : 1;
         TheCatalogue().MappedBlockCount(command->HartNumber()) += record.selected ? 1 : -1;
         t.editor.CloseAdvanced(true);
       }},
      {"Upload",
       [](ConfigChangeTest& t) {
         CProductZP480 uploaded;
         uploaded.Initialise();
         ASSERT_EQ(uploaded.Load(std::string(JQX_EXAMPLES_DIR) + "/multi-drop.xml"), 1);
         uploaded.Hartbus().SetItemInt(kHartPollDelay, 4321);
         t.editor.Record("Upload", [&] { t.product.AdoptConfiguration(uploaded); });
       }},
  };
  for (const EditKind& kind : kinds) {
    int changed = 0;
    for (const char* configuration : kConfigurations) {
      SCOPED_TRACE(std::string(configuration) + " / " + kind.text);
      Load(configuration);
      steps.clear();
      editor.Clear();
      const std::string before = Saved();
      kind.edit(*this);
      const std::string after = Saved();
      // An edit that changed nothing (a full bus, no node) makes no step.
      ASSERT_EQ(steps.size(), before == after ? 0u : 1u);
      if (before == after) continue;
      ++changed;
      if (*kind.text) {
        EXPECT_EQ(steps.front().Text(), kind.text);
      }
      steps.front().Undo();
      EXPECT_EQ(Saved(), before);
      steps.front().Redo();
      EXPECT_EQ(Saved(), after);
      steps.front().Undo();
      EXPECT_EQ(Saved(), before);
    }
    EXPECT_GT(changed, 0) << "edit kind " << &kind - kinds;
  }
}

// A run of edits taken back from the last gives the first file again, made
// again the last; a refused value makes no step.
TEST_F(ConfigChangeTest, ARunOfEditsUndoesInReverseOrder) {
  Load("multi-drop.xml");
  const std::string original = Saved();
  Select(kKindHartbus, &product.Hartbus());
  editor.AddNode();
  Type(kHartPollDelay, "2000");
  Type(kHartPollDelay, "12");  // out of range: refused
  EXPECT_EQ(prompt.messages.size(), 1u);
  SelectFirstCommand();
  Type(kPosReceiveBytes, "9");
  editor.DeleteSelectedCommand();
  prompt.Script({Answer::kYes});
  editor.AskAndAutoMap();
  ASSERT_EQ(steps.size(), 5u);
  const std::string last = Saved();
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->Undo();
  EXPECT_EQ(Saved(), original);
  for (ConfigChange& step : steps) step.Redo();
  EXPECT_EQ(Saved(), last);
}

// A step keeps what it changed: typing one value into the largest example
// records a few fields, not the configuration.
TEST_F(ConfigChangeTest, AStepKeepsOnlyWhatChanged) {
  Load("multi-drop.xml");
  SelectFirstCommand();
  Type(kPosReceiveAddress, "200");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_LT(steps.front().Bytes(), 1024u);
  EXPECT_GT(Saved().size(), 50000u);
}

// The fields the objects hand the undo snapshot, as text in the order the
// objects hold one another (not by address), so that two configurations
// can be compared.
class StateText : public StateVisitor {
 public:
  explicit StateText(CVelaObject& root) { Child(root); }
  const std::string& Text() const { return text_; }

  void Field(CVelaObject&, int slot, int& value) override { Add(slot, std::to_string(value)); }
  void Field(CVelaObject&, int slot, std::string& value) override { Add(slot, value); }
  void Field(CVelaObject&, int slot, std::vector<std::string>& value) override {
    for (const std::string& each : value) Add(slot, each);
    Add(slot, "#" + std::to_string(value.size()));
  }
  void Field(CVelaObject&, int slot, std::vector<CVelaObject*>& value) override {
    Add(slot, "#" + std::to_string(value.size()));
  }
  void Child(CVelaObject& child) override {
    const auto [seen, first] = seen_.emplace(&child, seen_.size());
    if (!first) {
      text_ += "@" + std::to_string(seen->second);
      return;
    }
    text_ += "{";
    child.VisitState(*this);
    text_ += "}";
  }

 private:
  void Add(int slot, const std::string& value) {
    text_ += std::to_string(slot) + "=" + std::to_string(value.size()) + ":" + value + ";";
  }

  std::string text_;
  std::map<const CVelaObject*, std::size_t> seen_;
};

// Other values for one value of a file: a number one up or down, a text
// with a letter more or none.
std::vector<std::string> OtherValues(const std::string& value) {
  char* end = nullptr;
  const long number = std::strtol(value.c_str(), &end, 10);
  if (!value.empty() && *end == '\0') {
    return {std::to_string(number + 1), std::to_string(number - 1)};
  }
  return {value + "X", ""};
}

void CollectValues(pugi::xml_node node,
                   std::vector<std::pair<pugi::xml_node, pugi::xml_attribute>>& attributes,
                   std::vector<pugi::xml_node>& texts) {
  for (pugi::xml_attribute attribute : node.attributes()) attributes.emplace_back(node, attribute);
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata) texts.push_back(child);
    CollectValues(child, attributes, texts);
  }
}

// Whatever the saved file carries is in the undo snapshot too: each value
// of the examples, changed on its own, that loads and saves differently
// must change the snapshot's fields as well. A field kept in the file but
// not handed to the snapshot would survive an undo unchanged.
TEST_F(ConfigChangeTest, TheSnapshotHoldsEveryFieldTheFileCarries) {
  for (const char* configuration : kConfigurations) {
    if (!*configuration) continue;
    SCOPED_TRACE(configuration);
    Load(configuration);
    const std::string saved = Saved();
    const std::string state = StateText(product).Text();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(product.SaveToString().c_str()));
    std::vector<std::pair<pugi::xml_node, pugi::xml_attribute>> attributes;
    std::vector<pugi::xml_node> texts;
    CollectValues(document, attributes, texts);
    int changed = 0;
    // Sets one value, loads the file so changed, and compares.
    auto tryValue = [&](const std::string& where, auto set, const std::string& original) {
      for (const std::string& other : OtherValues(original)) {
        set(other);
        std::ostringstream text;
        document.save(text);
        set(original);
        CProductZP480 loaded;
        loaded.Initialise();
        if (loaded.LoadFromString(text.str()) != 1) continue;
        if (WithoutDateTime(loaded.SaveToString()) == saved) continue;
        EXPECT_NE(StateText(loaded).Text(), state) << where << ": " << original << " -> " << other;
        ++changed;
        return;
      }
    };
    for (const auto& [owner, found] : attributes) {
      pugi::xml_attribute attribute = found;
      tryValue(
          std::string(attribute.name()) + " of " + owner.path(),
          [&](const std::string& value) { attribute.set_value(value.c_str()); }, attribute.value());
    }
    for (pugi::xml_node text : texts) {
      tryValue(
          text.parent().path(), [&](const std::string& value) { text.set_value(value.c_str()); },
          text.value());
    }
    EXPECT_GT(changed, 0);
  }
}

}  // namespace
}  // namespace jqx
