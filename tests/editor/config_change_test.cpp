// Every kind of edit is one step: taking it back gives the file saved
// before it byte for byte, making it again the file saved after it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "catalogue/catalogue.h"
#include "catalogue/command_selection.h"
#include "editor/config_editor.h"
#include "editor/program_state.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"
#include "model/registry.h"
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
      editor.SetModified(false);
      const std::string before = Saved();
      kind.edit(*this);
      const std::string after = Saved();
      // An edit that changed nothing (a full bus, no node) makes no step.
      ASSERT_EQ(steps.size(), before == after ? 0u : 1u);
      EXPECT_EQ(editor.Modified(), before != after);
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

}  // namespace
}  // namespace jqx
