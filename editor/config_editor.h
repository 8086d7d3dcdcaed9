// The configuration view without the window: what the two-column parameter
// grid shows for the selected tree element, what a click on a cell opens,
// how typed values and choices are checked and stored (with the values
// derived from them), and the node and command edits of the Config menu.
// The desktop program lays its editors over the grid and forwards the
// user's input here; everything it must draw comes back from these calls.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editor/config_change.h"
#include "mapping/advanced_config.h"
#include "model/param_grid.h"
#include "model/tree_view.h"

namespace jqx {

class CProductZP480;
class CVelaCommand;
class CVelaItem;
class CVelaNode;
class CommandSelection;
class HartCatalogue;

inline constexpr int kGridRows = 40;
inline constexpr const char* kBasicWarningTitle = "JQX-ZP-CFG";
inline constexpr const char* kBasicWarning =
    "Sure to select the basic mode? Delete the Advanced Configuration after click OK! ";
inline constexpr const char* kConflictQuestion =
    "Data memory address conflict \r\n whether to automatically map?";
inline constexpr const char* kAutoMapQuestion =
    "Really want to calculate the mapping address automatically?";

// What a click on a cell opens over it.
struct CellEditor {
  enum class Kind { kNone, kLineEdit, kChoice, kAdvancedDialog };
  Kind kind = Kind::kNone;
  std::string text;                  // the value the editor opens on
  std::vector<std::string> choices;  // the drop-down list, in order
};

// Which of the node and command edits the selected element allows.
struct EditEnables {
  bool addNode = false;
  bool deleteNode = false;
  bool addCommand = false;
  bool deleteCommand = false;
};

class ConfigEditor {
 public:
  ConfigEditor(CProductZP480& product, HartCatalogue& catalogue, IParamGrid& grid);

  // Shows the tree element with this record (none: an empty grid) and works
  // out what may be edited.
  void Show(const TreeRecord* record);
  // Empties the grid and forgets the selection (New, Open, an upload).
  void Clear();

  const EditEnables& Enables() const { return enables_; }
  // The "Configuration" button over row 6 of a command in advanced mode.
  bool ConfigurationButtonShown() const;
  // The annotation pane's text: the help of the item last clicked.
  const std::string& Annotation() const { return annotation_; }
  // Where each edit that changed the configuration goes as one step that
  // can be taken back (the window's undo stack, whose clean state alone
  // says whether the configuration is changed); edits that changed nothing
  // make no step.
  using ChangeSink = std::function<void(ConfigChange)>;
  void SetChangeSink(ChangeSink sink) { sink_ = std::move(sink); }
  // Runs change as one step named text: every edit goes through here, and
  // so does what replaces the configuration outside the grid and the
  // Config menu (an adopted upload).
  void Record(const std::string& text, const std::function<void()>& change);

  // A click on a cell: what to open over it, if anything.
  CellEditor Click(int row, int column);
  // The line edit was left with this text. A refused text shows its message
  // and keeps the item; the result code is returned. A node's new address
  // renames the node: renamedNode says which (its tree label changes).
  int CommitText(const std::string& text, CVelaNode** renamedNode = nullptr);
  // An entry of the drop-down list was chosen (-1: none). True when the
  // tree must be rebuilt (the HART network mode changed).
  bool CommitChoice(int choice);

  // The advanced configuration of the shown command: the session for the
  // dialog, then, when the dialog was confirmed, its result stored into the
  // command's byte entries (Cancel changes nothing).
  AdvancedSession OpenAdvanced();
  void CloseAdvanced(bool accepted);

  // Config menu edits. Each returns whether anything changed.
  CVelaNode* AddNode();
  bool DeleteSelectedNode();
  // The dialog for the selected node's new commands (none when no node is
  // selected or the node holds a number beyond the catalogue).
  std::optional<CommandSelection> PrepareAddCommands() const;
  // After the dialog: the accepted numbers are added (none when cancelled);
  // in either case the view rebuilds its tree and the selection is cleared.
  void FinishAddCommands(const CommandSelection* accepted);
  bool DeleteSelectedCommand();

  // Auto Mapping after the question; true when mapped (the view then
  // selects the first element).
  bool AskAndAutoMap();
  // Before the download dialog opens: a conflict question and, on Yes, the
  // mapping.
  void PrepareDownload();

 private:
  struct Shown {
    int kind = 0;
    CVelaObject* object = nullptr;
  };
  class RowTracker;

  CVelaItem* RowItem(int row) const;
  CVelaCommand* ShownCommand() const;
  CVelaCommand* EditedCommand() const;
  CVelaNode* SelectedNode() const;
  // Whether the element the open editor belongs to is still on display.
  bool EditedIsShown() const;
  bool ModeChoosable(const CVelaCommand& command) const;
  void Redraw();
  void ComputeEnables();
  void SetCell(int row, const std::string& text);
  int StoreText(const std::string& text, CVelaNode** renamedNode);
  bool StoreChoice(int choice, bool listed);
  int CheckTypedValue(const std::string& text, CVelaNode** renamedNode);
  void StoreDerivedValue(CVelaCommand& command, int position);
  bool ApplyChoice(const std::string& chosen, bool& rebuildTree);
  void ChooseCommandMode(CVelaCommand& command, int choice);
  void DropAdvancedConfiguration(CVelaCommand& command);
  void RefreshIfCommandShown();

  CProductZP480& product_;
  HartCatalogue& catalogue_;
  IParamGrid& grid_;
  Shown selected_;
  Shown edited_;  // the element shown when a cell was last clicked
  std::vector<CVelaItem*> rowItems_ = std::vector<CVelaItem*>(kGridRows, nullptr);
  int editRow_ = -1;
  CVelaItem* editItem_ = nullptr;
  EditEnables enables_;
  std::string annotation_;
  ChangeSink sink_;
};

}  // namespace jqx
