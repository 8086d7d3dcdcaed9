// The main window: menus, toolbar, status bar, the configuration tree on
// the left, the "Info" and "News" pages at the bottom and the configuration
// view in the middle. It turns the menu commands into document, editor and
// dialog calls and keeps the tree, the title and the command states in step
// with the model.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/shared/message_prompt.h"
#include "app/window/commands.h"
#include "app/window/document.h"
#include "editor/config_change.h"

class QDockWidget;
class QFileSystemWatcher;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QUndoStack;

namespace jqx {
class CProductZP480;
class PendingLoad;
class CVelaNode;
class HartCatalogue;
}  // namespace jqx

namespace jqx::app {

class ConfigTree;
class ConfigView;
class TrafficPane;
class ConverterWindow;
class NewsPage;
class PortToolWindow;

// Screen scale of the toolbar buttons for an average resolution in dots
// per inch: 1 at 96, 1.25 at 120, 1.5 at 144; never below 1.
double ScreenScale(int dotsPerInch);

// The main window's minimum size where the screen has room for it.
inline constexpr QSize kMinimumSize(969, 637);

// The tools of the Tool menu that use the serial line exclude each other.
enum class PortTool { kMemory, kDiagnosis, kSerialDebug };

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow(CProductZP480& product, HartCatalogue& catalogue);
  ~MainWindow() override;

  Document& Doc() { return *document_; }
  // The edits that can be taken back; its clean state is the saved one.
  QUndoStack* Steps() const { return undoStack_; }
  ConfigTree* Tree() const { return tree_; }
  ConfigView* View() const { return view_; }
  QPlainTextEdit* Annotation() const { return annotation_; }
  QTabWidget* BottomTabs() const { return tabs_; }
  QDockWidget* TrafficDock() const { return trafficDock_; }
  TrafficPane* Traffic() const { return traffic_; }
  QToolBar* ToolBar() const { return toolBar_; }
  NewsPage* News() const { return news_; }
  QAction* Action(Command command) const { return actions_[static_cast<std::size_t>(command)]; }
  // The tool windows, made hidden at their first use; each keeps its
  // contents between showings.
  ConverterWindow* PackedAsciiWindow();
  ConverterWindow* Ieee754Window();
  PortToolWindow* ToolWindow(PortTool tool);

  // The start-up's first document: a file, or a new configuration; the
  // tree is built here, not before. The file's path is bytes as the system
  // gave them; readAhead, when given, is the file's load started earlier.
  bool StartWith(const std::string& file, PendingLoad* readAhead = nullptr);
  // Menu commands, also called by tests and drops. Opening a file asks
  // about unsaved changes first.
  void NewFile();
  bool OpenFile(const QString& path);
  bool OpenFile(const std::string& path);
  void RebuildTree();
  // Whether a port tool may open now, and its opening and closing.
  bool ToolAvailable(PortTool tool) const;
  void ToolOpened(PortTool tool);
  void ToolsClosed();

 signals:
  // Emitted once, after the window's first picture has been painted. The
  // News page loads on it, so that the first picture does not wait for it.
  void firstPainted();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildMenus();
  void BuildFileMenu();
  void BuildEditMenu();
  void BuildConfigMenu();
  void BuildToolMenu();
  void BuildViewAndHelpMenus();
  void BuildToolBar();
  void FillToolBar();
  void BuildPanes();
  QAction* AddAction(Command command, QMenu* menu, const QString& text, const QKeySequence& key,
                     const std::function<void()>& run);
  void UpdateRecentMenu();
  void UpdateTitle();
  void UpdateCommandStates();
  void AfterDocumentChange();
  void ReleaseUnusedObjects();
  void SelectionChanged();
  void ShowContextMenu(const QPoint& globalPos);
  void RenameNode(CVelaNode* node);
  void WatchDocument();
  // Moves the keyboard to the next (step 1) or previous (-1) shown pane:
  // the tree, the grid, the bottom pane.
  void FocusPane(int step);
  // An edit, taken back or made again: the tree and grid show the
  // configuration as it is now, with selected's element selected.
  void AfterStep(const CVelaObject* selected);
  void PushStep(ConfigChange change);
  void FileChangedOnDisk();

  // Menu commands.
  void OpenWithDialog();
  bool OpenChosen(const std::string& path, PendingLoad* readAhead = nullptr);
  // The save question before something replaces the configuration; false
  // when the user cancelled or the save failed.
  bool MayReplaceDocument();
  void SaveFile();
  void SaveFileAs();
  void SerialConnection();
  void AddNode();
  void DeleteNode();
  void AddCommand();
  void DeleteCommand();
  void Upload();
  void Download();
  void AutoMapping();
  void ConflictDetection();
  void ExportWorkbook();
  void ShowMemory();
  void ShowDiagnosis();
  void ShowSerialDebug();
  void ShowPackedAscii();
  void ShowIeee754();
  void HelpContent();
  void About();
  // Shows the transfer dialog; true when it ended with OK.
  bool RunTransfer(bool download);
  void OpenPortTool(PortTool tool);

  CProductZP480& product_;
  HartCatalogue& catalogue_;
  MessagePrompt prompt_;
  ConfigTree* tree_;
  ConfigView* view_;
  std::unique_ptr<Document> document_;
  QToolBar* toolBar_ = nullptr;
  QDockWidget* treeDock_ = nullptr;
  QDockWidget* bottomDock_ = nullptr;
  QDockWidget* trafficDock_ = nullptr;
  TrafficPane* traffic_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QPlainTextEdit* annotation_ = nullptr;
  NewsPage* news_ = nullptr;
  bool painted_ = false;
  // The next release of a closed configuration hands freed memory back.
  bool trimAfterRelease_ = false;
  // While an upload is adopted: the file of the document it replaces.
  std::optional<Document::File> uploadReplaces_;
  std::array<QAction*, kCommandCount> actions_{};
  QMenu* recentMenu_ = nullptr;
  QUndoStack* undoStack_ = nullptr;
  bool recentErrorShown_ = false;
  QFileSystemWatcher* watcher_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  bool toolFlags_[3] = {true, true, true};
  ConverterWindow* packedAscii_ = nullptr;
  ConverterWindow* ieee754_ = nullptr;
  PortToolWindow* portTools_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace jqx::app
