// Building the main window: menus, toolbar, panes.
#include <QDockWidget>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "app/shared/accessible.h"
#include "app/shared/icons.h"
#include "app/window/main_window.h"
#include "app/window/news.h"
#include "app/window/traffic_pane.h"

namespace jqx::app {
namespace {

// The tree and the annotation use Times New Roman where it is installed,
// else a common serif font of the same kind, else the desktop's serif font.
// Naming an installed family spares the search through every font that a
// missing one starts.
QFont PaneFont() {
  // The lambda runs on the first call and its result is kept for later ones. The first installed
  // name in the list wins: with just Tinos and Noto Serif installed, the family is Tinos.
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"Times New Roman", "Liberation Serif", "Tinos", "Nimbus Roman",
                             "DejaVu Serif", "Noto Serif", "FreeSerif"}) {
      if (installed.contains(QLatin1String(name))) return QString::fromLatin1(name);
    }
    // With none of the names installed the first one is passed on all the same. Qt then has to
    // substitute a font, and the serif hint set below steers that choice.
    return QStringLiteral("Times New Roman");
  }();
  QFont font(family, 12);
  font.setStyleHint(QFont::Serif);
  return font;
}

// The dock becomes a child of parent, and setWidget() makes content a child of the dock. Callers
// therefore create the content with new and leave its deletion to Qt. The size is a starting size
// for the content; BuildPanes follows up with resizeDocks() where the docked size matters.
QDockWidget* MakeDock(const QString& title, QWidget* content, QSize size, QWidget* parent) {
  auto* dock = new QDockWidget(title, parent);
  Name(dock, title);
  dock->setWidget(content);
  content->resize(size);
  return dock;
}

QKeySequence Key(const char* text) {
  return QKeySequence(QString::fromLatin1(text));
}

// The desktop's keys for a standard command and the usual key, which some
// desktops' schemes lack (Windows-like ones have no Quit or Save As key).
void UseKeys(QAction* action, QKeySequence::StandardKey standard,
             std::initializer_list<const char*> usual) {
  // The desktop's bindings come first, so the menu shows the first of them as the shortcut, and a
  // usual key is appended only if it is not there yet. For Save As, a desktop without a binding
  // ends up with Ctrl+Shift+S alone, and one that already has that key gets no duplicate.
  QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
  for (const char* key : usual) {
    if (!keys.contains(Key(key))) keys.append(Key(key));
  }
  // This replaces whatever key AddAction() set, which is why the actions passed here are made with
  // an empty one.
  action->setShortcuts(keys);
}

// The toolbar: label, icon file and the command.
struct ToolButton {
  const char* label;
  const char* icon;
  // FillToolBar() uses this to look up the menu's own action, so a button and its menu entry share
  // one enabled state and one handler.
  Command command;
};
// The order here is the order on the bar. A command listed here has to be registered by one of the
// menu builders first, because FillToolBar() uses the action it gets without a null check.
constexpr ToolButton kToolButtons[] = {
    {"New", "new", Command::kNew},
    {"Save", "save", Command::kSave},
    {"Open", "open", Command::kOpen},
    {"AddNode", "add-node", Command::kAddNode},
    {"DelNode", "delete-node", Command::kDeleteNode},
    {"AddCmd", "add-command", Command::kAddCommand},
    {"DelCmd", "delete-command", Command::kDeleteCommand},
    {"Upload", "upload", Command::kUpload},
    {"Download", "download", Command::kDownload},
    {"AutoMap", "auto-map", Command::kAutoMapping},
    {"Conflict", "conflict", Command::kConflictDetection},
    {"Export", "export", Command::kExportExcel},
    {"Debug", "debug", Command::kSerialDebuggingAssistant},
    {"Memory", "memory", Command::kShowMemoryData},
    {"Diagnose", "diagnose", Command::kDiagnose},
};

}  // namespace

// The division is between integers, so the scale grows by a quarter for each full 24 dpi above 96:
// 119 dpi still gives 1, 120 gives 1.25 and 144 gives 1.5. Lower densities are raised to 1; 72 dpi
// would otherwise come out as 0.75.
double ScreenScale(int dotsPerInch) {
  const double scale = 1 + 0.25 * ((dotsPerInch - 96) / 24);
  return scale < 1 ? 1 : scale;
}

// The menu owns the new action, and actions_ keeps a pointer to it under the command's enum value,
// where the toolbar and the context menu find it. Registering a command twice would leave the
// table with the later action only. An empty key gives an action without a shortcut.
QAction* MainWindow::AddAction(Command command, QMenu* menu, const QString& text,
                               const QKeySequence& key, const std::function<void()>& run) {
  QAction* action = menu->addAction(text);
  actions_[static_cast<std::size_t>(command)] = action;
  action->setObjectName(Caption(text));
  action->setShortcut(key);
  // Whatever starts a command (menu, toolbar, shortcut, context menu), a
  // value still open in the grid is committed or refused first.
  connect(action, &QAction::triggered, this, [this, run] {
    // The connection holds its own copy of run, since the parameter refers to a temporary that is
    // gone once AddAction() returns.
    view_->CommitOpenEdit();
    run();
  });
  return action;
}

// The call order is the order in the menu bar, and the screenshots fetch the Edit menu by its
// position there, index 1. The View menu takes its toggles from the toolbar and the docks, so
// BuildToolBar() and BuildPanes() have to run before this.
void MainWindow::BuildMenus() {
  BuildFileMenu();
  BuildEditMenu();
  BuildConfigMenu();
  BuildToolMenu();
  BuildViewAndHelpMenus();
}

void MainWindow::BuildFileMenu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("File(&F)"));
  AddAction(Command::kNew, file, QStringLiteral("New(&N)"), Key("Ctrl+N"), [this] { NewFile(); });
  AddAction(Command::kOpen, file, QStringLiteral("Open(&O)"), Key("Ctrl+O"),
            [this] { OpenWithDialog(); });
  AddAction(Command::kSave, file, QStringLiteral("Save(&S)"), Key("Ctrl+S"),
            [this] { SaveFile(); });
  UseKeys(AddAction(Command::kSaveAs, file, QStringLiteral("Save As(&A)"), {},
                    [this] { SaveFileAs(); }),
          QKeySequence::SaveAs, {"Ctrl+Shift+S"});
  file->addSeparator();
  // The submenu is created empty and kept in a member; UpdateRecentMenu() is called at the end of
  // this method, when it exists.
  recentMenu_ = file->addMenu(QStringLiteral("Recent Files"));
  recentMenu_->setObjectName(QStringLiteral("Recent Files"));
  file->addSeparator();
  // Leaving goes through close(), so the window receives the same close event as from its title
  // bar button.
  UseKeys(AddAction(Command::kExit, file, QStringLiteral("Exit(&X)"), {}, [this] { close(); }),
          QKeySequence::Quit, {"Ctrl+Q"});
  UpdateRecentMenu();
}

// Undo and Redo name the step they take back or make again. Their keys are
// the desktop's and the classic ones (Alt+Backspace undoes too).
void MainWindow::BuildEditMenu() {
  // The object names are taken from the first texts given here and stay fixed, while the visible
  // texts change with the undo stack.
  QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit(&D)"));
  QAction* undo = AddAction(Command::kUndo, edit, QStringLiteral("Undo(&U)"), {},
                            [this] { undoStack_->undo(); });
  UseKeys(undo, QKeySequence::Undo, {"Ctrl+Z", "Alt+Backspace"});
  QAction* redo = AddAction(Command::kRedo, edit, QStringLiteral("Redo(&R)"), {},
                            [this] { undoStack_->redo(); });
  UseKeys(redo, QKeySequence::Redo, {"Ctrl+Y", "Ctrl+Shift+Z"});
  // A step called "Add node" turns the entry into "&Undo Add node"; without a step just the verb
  // is left. Disabling the action switches off its shortcuts and any button showing it as well.
  const auto follow = [](QAction* action, const QString& verb, const QString& step, bool can) {
    action->setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
    action->setEnabled(can);
  };
  // Everything is captured by value because the connections below keep copies of this lambda after
  // the method has returned.
  const auto update = [this, undo, redo, follow] {
    follow(undo, QStringLiteral("&Undo"), undoStack_->undoText(), undoStack_->canUndo());
    follow(redo, QStringLiteral("&Redo"), undoStack_->redoText(), undoStack_->canRedo());
  };
  // The index moves on a push, an undo and a redo, and the clean signal comes when the stack
  // enters or leaves its saved state. Either one refreshes both entries, as one step can change
  // what can be undone and what can be redone.
  connect(undoStack_, &QUndoStack::indexChanged, this, update);
  connect(undoStack_, &QUndoStack::cleanChanged, this, update);
  // No signal has arrived yet, so the first state is set by hand: an empty stack gives two
  // disabled entries without a step name.
  update();
}

// The node and command actions have to be registered before the context menu is built at the end,
// as its entries look them up.
void MainWindow::BuildConfigMenu() {
  QMenu* config = menuBar()->addMenu(QStringLiteral("Config(&E)"));
  AddAction(Command::kSerialConnection, config, QStringLiteral("Serial Connection(&P)"), {},
            [this] { SerialConnection(); });
  AddAction(Command::kAddNode, config, QStringLiteral("Add node(&I)"), {}, [this] { AddNode(); });
  AddAction(Command::kDeleteNode, config, QStringLiteral("Delete node(&S)"), {},
            [this] { DeleteNode(); });
  AddAction(Command::kAddCommand, config, QStringLiteral("Add Command(&A)"), {},
            [this] { AddCommand(); });
  AddAction(Command::kDeleteCommand, config, QStringLiteral("Delete Command(&L)"), {},
            [this] { DeleteCommand(); });
  AddAction(Command::kUpload, config, QStringLiteral("Upload(&U)"), Key("Ctrl+U"),
            [this] { Upload(); });
  AddAction(Command::kDownload, config, QStringLiteral("Download(&D)"), Key("Ctrl+D"),
            [this] { Download(); });
  AddAction(Command::kAutoMapping, config, QStringLiteral("Auto Mapping(&M)"), Key("Ctrl+M"),
            [this] { AutoMapping(); });
  AddAction(Command::kConflictDetection, config, QStringLiteral("Conflict Detection(&T)"),
            Key("Ctrl+T"), [this] { ConflictDetection(); });
  AddAction(Command::kExportExcel, config, QStringLiteral("Export EXCEL(&E)"), Key("Ctrl+E"),
            [this] { ExportWorkbook(); });

  // The tree's context menu runs the same commands.
  contextMenu_ = new QMenu(QStringLiteral("Right Button"), this);
  // The context menu has actions of its own because its labels differ from those in the Config
  // menu.
  const std::pair<const char*, Command> entries[] = {{"Add Node", Command::kAddNode},
                                                     {"Delete Node", Command::kDeleteNode},
                                                     {"Add Command", Command::kAddCommand},
                                                     {"Delete Command", Command::kDeleteCommand}};
  for (const auto& [text, command] : entries) {
    QAction* entry = contextMenu_->addAction(QString::fromLatin1(text));
    QAction* target = Action(command);
    // The entry triggers the menu's action instead of calling the method itself, so the open grid
    // edit is dealt with on this path too.
    connect(entry, &QAction::triggered, target, &QAction::trigger);
    // Only later changes are passed on. Both actions are newly made and enabled at this point, so
    // they start out in step.
    connect(target, &QAction::enabledChanged, entry, &QAction::setEnabled);
  }
}

// In this menu the mnemonic letter is also the letter of the Ctrl shortcut. A new key must not
// clash with one in another menu of the window, since Qt treats a doubled shortcut as ambiguous
// and triggers neither action.
void MainWindow::BuildToolMenu() {
  QMenu* tool = menuBar()->addMenu(QStringLiteral("Tool(&T)"));
  AddAction(Command::kShowMemoryData, tool, QStringLiteral("Show Memory Data(&G)"), Key("Ctrl+G"),
            [this] { ShowMemory(); });
  AddAction(Command::kDiagnose, tool, QStringLiteral("Diagnose(&H)"), Key("Ctrl+H"),
            [this] { ShowDiagnosis(); });
  AddAction(Command::kSerialDebuggingAssistant, tool,
            QStringLiteral("Serial Debugging Assistant(&J)"), Key("Ctrl+J"),
            [this] { ShowSerialDebug(); });
  AddAction(Command::kPackedAsciiConversion, tool, QStringLiteral("Packed ASCII Conversion(&I)"),
            Key("Ctrl+I"), [this] { ShowPackedAscii(); });
  AddAction(Command::kIeee754Conversion, tool, QStringLiteral("IEEE 754 Conversion(&F)"),
            Key("Ctrl+F"), [this] { ShowIeee754(); });
}

void MainWindow::BuildViewAndHelpMenus() {
  QMenu* view = menuBar()->addMenu(QStringLiteral("View(&V)"));
  // These actions belong to the toolbar and the docks, and Qt keeps their check marks in step with
  // what is visible. They do not pass through AddAction(), so they have no Command entry and leave
  // an open grid edit alone.
  const std::pair<QString, QAction*> toggles[] = {
      {QStringLiteral("Tool Box(&T)"), toolBar_->toggleViewAction()},
      {QStringLiteral("Tree(&L)"), treeDock_->toggleViewAction()},
      {QStringLiteral("Annotation(&I)"), bottomDock_->toggleViewAction()},
      {QStringLiteral("Link Traffic(&R)"), trafficDock_->toggleViewAction()}};
  for (const auto& [text, toggle] : toggles) {
    // Replaces the text Qt derives from the window title, which has no mnemonic.
    toggle->setText(text);
    toggle->setObjectName(Caption(text));
    view->addAction(toggle);
  }
  view->addSeparator();
  AddAction(Command::kNextPane, view, QStringLiteral("Next Pane(&N)"), Key("F6"),
            [this] { FocusPane(1); });
  AddAction(Command::kPreviousPane, view, QStringLiteral("Previous Pane(&P)"), Key("Shift+F6"),
            [this] { FocusPane(-1); });
  QMenu* help = menuBar()->addMenu(QStringLiteral("Help(&H)"));
  UseKeys(AddAction(Command::kContent, help, QStringLiteral("Content(&C)"), {},
                    [this] { HelpContent(); }),
          QKeySequence::HelpContents, {"F1"});
  AddAction(Command::kAbout, help, QStringLiteral("About(&A)"), {}, [this] { About(); });
}

// The bar is made empty because of a circular need: the View menu wants its toggle action, while
// its buttons want the menus' actions. BuildMenus() therefore runs between this and FillToolBar().
void MainWindow::BuildToolBar() {
  toolBar_ = new QToolBar(QStringLiteral("Tool Box"), this);
  Name(toolBar_, QStringLiteral("Tool Box"));
  toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolBar_->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
  addToolBar(Qt::TopToolBarArea, toolBar_);
}

// Called once the menus exist: the toolbar shows their actions.
void MainWindow::FillToolBar() {
  const QScreen* screen = this->screen();
  // The mean of the horizontal and vertical density, cut to a whole number. Without a screen, 96
  // gives a scale of 1.
  const int dpi =
      screen ? static_cast<int>((screen->logicalDotsPerInchX() + screen->logicalDotsPerInchY()) / 2)
             : 96;
  const double scale = ScreenScale(dpi);
  // Only the 23 in the height grows with the scale, while the width grows in full. At 96 dpi a
  // button is 80 by 55; at 144 dpi it is 120 by 66, cut down from 66.5.
  const QSize button(static_cast<int>(80 * scale), static_cast<int>(32 + 23 * scale));
  for (const ToolButton& entry : kToolButtons) {
    QAction* action = Action(entry.command);
    action->setIcon(IconNamed(QLatin1String(entry.icon), kToolBarIconSize));
    // The short label goes under the icon, while the tooltip and the accessible name come from the
    // fuller menu text.
    action->setIconText(QString::fromLatin1(entry.label));
    action->setToolTip(Caption(action->text()));
    toolBar_->addAction(action);
    // The bar creates the button inside addAction(), so it can be fetched only after that call.
    // The fixed size keeps the buttons equal whatever the length of their labels.
    QWidget* widget = toolBar_->widgetForAction(action);
    widget->setFixedSize(button);
    widget->setAccessibleName(Caption(action->text()));
  }
}

// Widgets are created here without a parent and get one when they are put into a dock or a tab.
// The docks must exist before the View menu is built.
void MainWindow::BuildPanes() {
  tree_ = new ConfigTree;
  tree_->setFont(PaneFont());
  treeDock_ = MakeDock(QStringLiteral("Tree"), tree_, QSize(250, 500), this);
  addDockWidget(Qt::LeftDockWidgetArea, treeDock_);
  // Once docked, the tree's size is up to the main window's layout, so the width is requested
  // again here.
  resizeDocks({treeDock_}, {250}, Qt::Horizontal);

  annotation_ = new QPlainTextEdit;
  Name(annotation_, QStringLiteral("Annotation"));
  annotation_->setReadOnly(true);
  annotation_->setFont(PaneFont());
  news_ = new NewsPage;
  // A repeated signal does no harm, as Load() returns at once when the page is already loaded.
  connect(this, &MainWindow::firstPainted, news_, &NewsPage::Load);
  tabs_ = new QTabWidget;
  Name(tabs_, QStringLiteral("Bottom pane"));
  tabs_->addTab(annotation_, QStringLiteral("Info"));
  tabs_->addTab(news_, QStringLiteral("News"));
  // The first tab added would otherwise be current, and the program would start on Info.
  tabs_->setCurrentWidget(news_);
  bottomDock_ = MakeDock(QStringLiteral("Annotation"), tabs_, QSize(500, 240), this);
  addDockWidget(Qt::BottomDockWidgetArea, bottomDock_);
  resizeDocks({bottomDock_}, {240}, Qt::Vertical);

  // Hidden until asked for from the View menu; it records all along.
  traffic_ = new TrafficPane(ProgramTraffic());
  trafficDock_ = MakeDock(QStringLiteral("Link Traffic"), traffic_, QSize(700, 240), this);
  addDockWidget(Qt::BottomDockWidgetArea, trafficDock_);
  // Both docks have to be in the window already. As tabs they share one place, so showing the
  // traffic does not take more height from the grid.
  tabifyDockWidget(bottomDock_, trafficDock_);
  trafficDock_->hide();
  // Chosen from the View menu, the pane comes to the front of its tabs.
  connect(trafficDock_->toggleViewAction(), &QAction::triggered, this, [this](bool shown) {
    // The triggered signal comes from the user's choice, not from a show() in code. Code that
    // shows the dock has to raise it itself, as the screenshots do.
    if (shown) trafficDock_->raise();
  });

  statusBar()->showMessage(QStringLiteral("Ready"));
}

}  // namespace jqx::app
