#include "app/window/main_window.h"

#include <malloc.h>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUndoStack>
#include <QUrl>
#include <utility>

#include "app/config/command_dialog.h"
#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "app/config/conflict_dialog.h"
#include "app/config/port_dialog.h"
#include "app/config/transfer_dialog.h"
#include "app/shared/accessible.h"
#include "app/shared/icons.h"
#include "app/tools/converter_window.h"
#include "app/tools/diagnosis_window.h"
#include "app/tools/memory_window.h"
#include "app/tools/serial_debug_window.h"
#include "app/window/about_dialog.h"
#include "app/window/edit_step.h"
#include "app/window/news.h"
#include "app/window/traffic_pane.h"
#include "catalogue/command_selection.h"
#include "catalogue/program_files.h"
#include "export/workbook.h"
#include "model/node.h"
#include "model/pending_load.h"
#include "model/product.h"
#include "model/reachable.h"

// The icons and the news page are compiled into the program's static
// library, whose resources must be registered by name.
static void InitResources() {
  Q_INIT_RESOURCE(resources);
}

namespace jqx::app {
namespace {

constexpr QEvent::Type kFirstPaintDone = QEvent::User;

constexpr int kHartbusTopLevel = 1;

}  // namespace

MainWindow::MainWindow(CProductZP480& product, HartCatalogue& catalogue)
    : product_(product), catalogue_(catalogue), prompt_(this) {
  InitResources();
  setObjectName(QStringLiteral("Main window"));
  setWindowIcon(ProgramIcon());
  // The minimum never exceeds the screen, also at high scaling factors.
  const QSize available = screen() ? screen()->availableSize() : kMinimumSize;
  setMinimumSize(kMinimumSize.boundedTo(available));
  setAcceptDrops(true);
  SetUserPrompt(&prompt_);

  view_ = new ConfigView(product, catalogue, this);
  setCentralWidget(view_);
  undoStack_ = new QUndoStack(this);
  document_ = std::make_unique<Document>(product, view_->Editor(), *undoStack_, this);
  view_->Editor().SetChangeSink([this](ConfigChange change) { PushStep(std::move(change)); });
  // Undoing back to the saved configuration makes it unchanged again.
  connect(undoStack_, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
  BuildToolBar();
  BuildPanes();
  BuildMenus();
  FillToolBar();

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
  connect(tree_, &ConfigTree::contextMenuWanted, this, &MainWindow::ShowContextMenu);
  connect(view_, &ConfigView::annotationShown, annotation_, &QPlainTextEdit::setPlainText);
  connect(view_->Grid(), &QTableWidget::cellClicked, this,
          [this] { tabs_->setCurrentWidget(annotation_); });
  connect(view_, &ConfigView::modifiedChanged, this, [this] { UpdateTitle(); });
  connect(view_, &ConfigView::nodeRenamed, this, &MainWindow::RenameNode);
  connect(view_, &ConfigView::treeRebuildWanted, this, [this] {
    const QSignalBlocker quiet(tree_);
    RebuildTree();
    tree_->SelectTopLevel(kHartbusTopLevel);
  });
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &MainWindow::FileChangedOnDisk,
          Qt::QueuedConnection);
  // The tree is built once, by StartWith, for the configuration shown first.
  UpdateTitle();
}

MainWindow::~MainWindow() {
  // The stack, a child, goes after the document: it must not report its
  // clearing to a window being taken down.
  undoStack_->disconnect(this);
  SetUserPrompt(nullptr);
}

bool MainWindow::StartWith(const std::string& file, PendingLoad* readAhead) {
  // The load started ahead ends before anything here may release objects
  // (its own are not reached from the open configuration until taken).
  if (readAhead) readAhead->Wait();
  if (file.empty() || !OpenChosen(file, readAhead)) {
    NewFile();
    return file.empty();
  }
  // The file's objects were built on the reading thread, in a heap of that
  // thread's own, which the allocator keeps after they are freed: the
  // release that lets them go hands it back.
  trimAfterRelease_ = readAhead != nullptr;
  return true;
}

// The step of an upload being adopted also takes the document's file back
// when undone, and makes it untitled again when made again.
void MainWindow::PushStep(ConfigChange change) {
  const TreeRecord* selected = tree_->SelectedRecord();
  EditStep::DocumentSide documentSide;
  if (uploadReplaces_) {
    documentSide = [this, replaced = *uploadReplaces_](bool undone) {
      if (undone) {
        document_->RestoreFile(replaced);
      } else {
        document_->BecomeUntitled();
      }
    };
  }
  undoStack_->push(new EditStep(
      std::move(change), selected ? selected->object : nullptr,
      [this](const CVelaObject* object) { AfterStep(object); }, std::move(documentSide)));
}

// The element shown before stays selected when it is still in the tree;
// otherwise the HART bus, where nodes and commands come and go.
void MainWindow::AfterStep(const CVelaObject* selected) {
  {
    const QSignalBlocker quiet(tree_);
    RebuildTree();
  }
  view_->ClearView();
  QTreeWidgetItem* element = selected ? tree_->ElementOf(selected) : nullptr;
  tree_->setCurrentItem(element ? element : tree_->topLevelItem(kHartbusTopLevel));
  SelectionChanged();
  UpdateTitle();
}

void MainWindow::RebuildTree() {
  tree_->Rebuild(product_);
}

void MainWindow::AfterDocumentChange() {
  undoStack_->clear();
  RebuildTree();
  view_->ClearView();
  tree_->SelectTopLevel(0);
  UpdateTitle();
  ReleaseUnusedObjects();
}

// Once the undo stack is empty and the tree shows the new configuration,
// what the closed one left behind is released: everything but the open
// configuration and what the trees' records stand for (the diagnosis keeps
// its tree, and what it shows, until it runs again).
void MainWindow::ReleaseUnusedObjects() {
  ReachableObjects reachable;
  reachable.Add(product_);
  tree_->AddRecordsTo(reachable);
  if (PortToolWindow* made = portTools_[static_cast<int>(PortTool::kDiagnosis)]) {
    static_cast<DiagnosisWindow*>(made)->Tree()->AddRecordsTo(reachable);
  }
  if (reachable.ReleaseTheRest() > 0 && std::exchange(trimAfterRelease_, false)) malloc_trim(0);
}

void MainWindow::NewFile() {
  if (document_->New()) AfterDocumentChange();
  UpdateTitle();
}

// Unsaved changes are asked about before the file replaces them.
bool MainWindow::OpenFile(const QString& path) {
  return OpenFile(SystemPath(path));
}

bool MainWindow::OpenFile(const std::string& path) {
  view_->CommitOpenEdit();
  return MayReplaceDocument() && OpenChosen(path);
}

bool MainWindow::OpenChosen(const std::string& path, PendingLoad* readAhead) {
  const bool opened = document_->Open(path, readAhead);
  if (opened) AfterDocumentChange();
  UpdateTitle();
  UpdateRecentMenu();
  return opened;
}

// The save question comes before the file dialog.
bool MainWindow::MayReplaceDocument() {
  const bool may = document_->AskToSaveChanges();
  UpdateTitle();
  return may;
}

void MainWindow::OpenWithDialog() {
  if (!MayReplaceDocument()) return;
  const QString path =
      QFileDialog::getOpenFileName(this, QString(), document_->StartFolder(), kXmlFileType, nullptr,
                                   QFileDialog::DontUseNativeDialog);
  if (!path.isEmpty()) OpenChosen(SystemPath(path));
}

void MainWindow::SaveFile() {
  document_->Save();
  UpdateTitle();
  UpdateRecentMenu();
}

void MainWindow::SaveFileAs() {
  document_->SaveAs();
  UpdateTitle();
  UpdateRecentMenu();
}

// The watcher follows the document's file, also after a save replaced it.
void MainWindow::WatchDocument() {
  const QStringList watched = watcher_->files();
  const QString path = ShownPath(document_->Path());
  if (watched.size() == 1 && watched.front() == path) return;
  if (!watched.isEmpty()) watcher_->removePaths(watched);
  if (!path.isEmpty()) watcher_->addPath(path);
}

// Another program changed the open file: offer to read it again. A file
// that is gone is only said to be gone: the configuration stays as it is.
void MainWindow::FileChangedOnDisk() {
  watcher_->removePaths(watcher_->files());
  WatchDocument();
  if (QApplication::activeModalWidget()) return;
  if (document_->RemovedFromDisk()) {
    UserPrompt().ShowMessage(kRemovedOnDisk.arg(ShownPath(document_->Path())).toStdString());
    return;
  }
  if (!document_->ChangedOnDisk()) return;
  const QString question =
      document_->Modified() ? kChangedOnDiskReloadLosing : kChangedOnDiskReload;
  if (UserPrompt().AskYesNo(question.arg(ShownPath(document_->Path())).toStdString()) ==
      Answer::kYes) {
    view_->CommitOpenEdit();
    OpenChosen(document_->Path());
  }
}

void MainWindow::UpdateTitle() {
  WatchDocument();
  setWindowTitle(document_->Title() + QStringLiteral("[*]"));
  setWindowModified(document_->Modified());
  UpdateCommandStates();
}

// A list that cannot be kept is said once: it still works for this session.
void MainWindow::UpdateRecentMenu() {
  recentMenu_->clear();
  const std::vector<std::string> files = document_->RecentFiles();
  int number = 1;
  for (const std::string& file : files) {
    QAction* entry =
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(number++).arg(ShownPath(file)));
    connect(entry, &QAction::triggered, this, [this, file] { OpenFile(file); });
  }
  recentMenu_->setEnabled(!files.empty());
  const QString& error = document_->RecentFilesError();
  if (!error.isEmpty() && !recentErrorShown_) {
    statusBar()->showMessage(error);
    recentErrorShown_ = true;
  }
}

void MainWindow::UpdateCommandStates() {
  const EditEnables& enables = view_->Editor().Enables();
  Action(Command::kAddNode)->setEnabled(enables.addNode);
  Action(Command::kDeleteNode)->setEnabled(enables.deleteNode);
  Action(Command::kAddCommand)->setEnabled(enables.addCommand);
  Action(Command::kDeleteCommand)->setEnabled(enables.deleteCommand);
}

void MainWindow::SelectionChanged() {
  view_->CommitOpenEdit();
  view_->ShowElement(tree_->SelectedRecord());
  UpdateCommandStates();
}

void MainWindow::ShowContextMenu(const QPoint& globalPos) {
  contextMenu_->popup(globalPos);
}

void MainWindow::RenameNode(CVelaNode* node) {
  if (QTreeWidgetItem* element = tree_->ElementOf(node)) {
    element->setText(0, QString::fromStdString(node->GetName()));
  }
}

void MainWindow::SerialConnection() {
  ChoosePort(this);
}

void MainWindow::AddNode() {
  CVelaNode* node = view_->Editor().AddNode();
  if (node) {
    const QSignalBlocker quiet(tree_);
    tree_->SelectTopLevel(kHartbusTopLevel);
    node->InsertIntoTree(*tree_, reinterpret_cast<TreeElement>(tree_->currentItem()), true);
    tree_->expandAll();
  }
  UpdateTitle();
}

void MainWindow::DeleteNode() {
  QTreeWidgetItem* element = tree_->currentItem();
  if (view_->Editor().DeleteSelectedNode()) delete element;
  UpdateTitle();
}

void MainWindow::AddCommand() {
  std::optional<CommandSelection> selection = view_->Editor().PrepareAddCommands();
  if (!selection) return;
  CommandDialog dialog(*selection, this);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  view_->Editor().FinishAddCommands(accepted ? &*selection : nullptr);
  RebuildTree();
  view_->ClearView();
  UpdateTitle();
}

void MainWindow::DeleteCommand() {
  QTreeWidgetItem* element = tree_->currentItem();
  if (view_->Editor().DeleteSelectedCommand()) {
    const QSignalBlocker quiet(tree_);
    delete element;
    tree_->setCurrentItem(nullptr);
  }
  UpdateTitle();
}

void MainWindow::Upload() {
  RunTransfer(false);
}

void MainWindow::Download() {
  view_->Editor().PrepareDownload();
  view_->Refresh();
  UpdateTitle();
  RunTransfer(true);
}

// An upload replaces the open configuration: unsaved changes are asked
// about first, and what it brings is a new, untitled configuration.
bool MainWindow::RunTransfer(bool download) {
  if (!download && !MayReplaceDocument()) return false;
  TransferDialog dialog(product_, download, this);
  if (!dialog.Prepare()) return false;
  dialog.SetAdopter([this](const std::function<void()>& adopt) {
    uploadReplaces_ = document_->CurrentFile();
    view_->Editor().Record("Upload", adopt);
    uploadReplaces_.reset();
  });
  connect(&dialog, &TransferDialog::uploadAdopted, this, [this] {
    RebuildTree();
    view_->ClearView();
    document_->BecomeUntitled();
    UpdateTitle();
  });
  return dialog.exec() == QDialog::Accepted;
}

void MainWindow::AutoMapping() {
  if (view_->Editor().AskAndAutoMap()) tree_->SelectTopLevel(0);
  view_->Refresh();
  UpdateTitle();
}

void MainWindow::ConflictDetection() {
  ConflictDialog dialog(product_, this);
  dialog.exec();
}

void MainWindow::ExportWorkbook() {
  const QString target =
      document_->ChooseTarget(QString::fromLatin1(kWorkbookFileType),
                              [](const std::string& chosen) { return WorkbookPath(chosen); });
  if (target.isEmpty()) return;
  std::string error;
  if (jqx::ExportWorkbook(product_, target.toStdString(), &error) != 1) {
    ShowMessageBox(this, QString::fromStdString(error));
    return;
  }
  statusBar()->showMessage(QStringLiteral("Exported to %1").arg(target));
}

bool MainWindow::ToolAvailable(PortTool tool) const {
  return toolFlags_[static_cast<int>(tool)];
}

void MainWindow::ToolOpened(PortTool tool) {
  for (int other = 0; other < 3; ++other) toolFlags_[other] = other == static_cast<int>(tool);
}

void MainWindow::ToolsClosed() {
  for (bool& flag : toolFlags_) flag = true;
}

void ShowToolWindow(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

// A port tool opens only while no other one is open; its own command
// brings it to the front again.
void MainWindow::OpenPortTool(PortTool tool) {
  if (!ToolAvailable(tool)) return;
  PortToolWindow* window = ToolWindow(tool);
  if (window->isVisible()) {
    ShowToolWindow(window);
    return;
  }
  ToolOpened(tool);
  // The diagnosis works on the configuration the gateway holds: it is
  // uploaded first, and the diagnosis opens only when that ended with OK.
  if (tool == PortTool::kDiagnosis && !RunTransfer(false)) {
    ToolsClosed();
    return;
  }
  window->Start();
}

void MainWindow::ShowMemory() {
  OpenPortTool(PortTool::kMemory);
}
void MainWindow::ShowDiagnosis() {
  OpenPortTool(PortTool::kDiagnosis);
}
void MainWindow::ShowSerialDebug() {
  OpenPortTool(PortTool::kSerialDebug);
}
// Made at first use, so that start-up pays only for the main window.
ConverterWindow* MainWindow::PackedAsciiWindow() {
  if (!packedAscii_) packedAscii_ = MakePackedAsciiWindow(this);
  return packedAscii_;
}

ConverterWindow* MainWindow::Ieee754Window() {
  if (!ieee754_) ieee754_ = MakeIeee754Window(this);
  return ieee754_;
}

PortToolWindow* MainWindow::ToolWindow(PortTool tool) {
  PortToolWindow*& window = portTools_[static_cast<int>(tool)];
  if (window) return window;
  switch (tool) {
    case PortTool::kMemory:
      window = new MemoryWindow(this);
      break;
    case PortTool::kDiagnosis:
      window = new DiagnosisWindow(product_, this);
      break;
    case PortTool::kSerialDebug:
      window = new SerialDebugWindow(this);
      break;
  }
  connect(window, &PortToolWindow::closed, this, &MainWindow::ToolsClosed);
  return window;
}

void MainWindow::ShowPackedAscii() {
  ShowToolWindow(PackedAsciiWindow());
}
void MainWindow::ShowIeee754() {
  ShowToolWindow(Ieee754Window());
}

// The manual is an HTML page installed with the program's data; the
// desktop's browser shows it.
void MainWindow::HelpContent() {
  const std::string manual = FindDataFile("manual/index.html");
  if (manual.empty()) {
    ShowMessageBox(this, QStringLiteral("The manual (manual/index.html) is not installed."));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(manual)))) {
    ShowMessageBox(this,
                   QStringLiteral("No browser could open %1").arg(QString::fromStdString(manual)));
  }
}

void MainWindow::About() {
  AboutDialog dialog(this);
  dialog.exec();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  view_->CommitOpenEdit();
  if (document_->QuerySaveOnClose()) {
    // Open tools end first, so the gateway is told and the line closed.
    for (PortToolWindow* window : portTools_) {
      if (window && window->isVisible()) window->close();
    }
    event->accept();
  } else {
    event->ignore();
    UpdateTitle();
  }
}

// The signal follows the first paint once the event loop is back, with the
// picture on the screen, after whatever else is waiting (a low-priority
// event of the window's own).
bool MainWindow::event(QEvent* event) {
  if (event->type() == kFirstPaintDone) {
    emit firstPainted();
    return true;
  }
  if (event->type() == QEvent::Paint && !std::exchange(painted_, true)) {
    QCoreApplication::postEvent(this, new QEvent(kFirstPaintDone), Qt::LowEventPriority);
  }
  return QMainWindow::event(event);
}

// A configuration file dropped on the window is opened.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.first().isLocalFile()) OpenFile(urls.first().toLocalFile());
}

// Enter anywhere in the window commits the open edit by moving the focus
// to the grid.
void MainWindow::FocusPane(int step) {
  std::vector<QWidget*> panes;
  for (QWidget* pane : {static_cast<QWidget*>(tree_), static_cast<QWidget*>(view_->Grid()),
                        tabs_->currentWidget(), static_cast<QWidget*>(traffic_->Lines())}) {
    if (pane && pane->isVisible()) panes.push_back(pane);
  }
  if (panes.empty()) return;
  const QWidget* focused = QApplication::focusWidget();
  int current = -1;
  for (std::size_t i = 0; i < panes.size(); ++i) {
    if (focused && (focused == panes[i] || panes[i]->isAncestorOf(focused))) {
      current = static_cast<int>(i);
    }
  }
  const int count = static_cast<int>(panes.size());
  const int next = current < 0 ? (step > 0 ? 0 : count - 1) : (current + step + count) % count;
  panes[static_cast<std::size_t>(next)]->setFocus(Qt::ShortcutFocusReason);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    view_->Grid()->setFocus();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

}  // namespace jqx::app
