/*
 * Brings the main window, its dialogs and its tool windows one after another into a presentable
 * state and saves a picture of each as a PNG. WriteScreenshots() runs the sequence, Save() takes
 * the pictures, and failures are added up without stopping the run. The application's event loop
 * is not running here, so the wait helpers process events until the awaited state is reached or
 * their time is up. The tool windows need live data and are pictured last, against a simulated
 * gateway that has been sent the current configuration. They share one port, so each is closed
 * before the next one starts.
 */
#include "app/window/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <iostream>

#include "app/config/advanced_dialog.h"
#include "app/config/command_dialog.h"
#include "app/config/config_tree.h"
#include "app/config/config_view.h"
#include "app/config/conflict_dialog.h"
#include "app/config/port_dialog.h"
#include "app/config/transfer_dialog.h"
#include "app/tools/command_io_window.h"
#include "app/tools/converter_window.h"
#include "app/tools/diagnosis_window.h"
#include "app/tools/memory_window.h"
#include "app/tools/serial_debug_window.h"
#include "app/window/about_dialog.h"
#include "app/window/main_window.h"
#include "app/window/news.h"
#include "app/window/traffic_pane.h"
#include "catalogue/catalogue.h"
#include "catalogue/command_selection.h"
#include "link/transfer_procedure.h"
#include "model/command.h"
#include "model/hartbus.h"
#include "model/product.h"
#include "sim/gateway_server.h"

namespace jqx::app {
namespace {

// Leaves the widget shown; closing it is up to the caller. A failed write is reported and returned
// as false, which callers turn into one more failure with !Save().
bool Save(QWidget& widget, const QString& folder, const QString& name) {
  widget.show();
  // What showing posted (layouts) is handled before the picture is taken.
  QCoreApplication::sendPostedEvents();
  const QString path = QDir(folder).filePath(name);
  const bool saved = widget.grab().save(path);
  std::cout << (saved ? "wrote " : "could not write ") << path.toStdString() << "\n";
  return saved;
}

// Selects the first command in advanced mode (else the first command).
CVelaCommand* SelectAdvancedCommand(ConfigTree& tree) {
  // One pass serves both wishes: the first command found is held as the fallback, and the first
  // advanced one replaces it and ends the search. Without any command the result is null and the
  // selection stays as it was.
  QTreeWidgetItem* chosen = nullptr;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    const TreeRecord* record = ConfigTree::RecordOf(*it);
    if (!record || record->kind != kKindCommand) continue;
    if (!chosen) chosen = *it;
    // The record holds an untyped object, so this cast is valid only after the kind has been
    // checked above.
    if (static_cast<CVelaCommand*>(record->object)->IsAdvanced()) {
      chosen = *it;
      break;
    }
  }
  if (!chosen) return nullptr;
  tree.setCurrentItem(chosen);
  return static_cast<CVelaCommand*>(ConfigTree::RecordOf(chosen)->object);
}

// The Edit menu after two edits, naming the steps; the edits are then taken
// back.
int WriteEditMenuScreenshot(MainWindow& window, const QString& folder) {
  window.Tree()->SelectTopLevel(1);
  ConfigEditor& editor = window.View()->Editor();
  // Two commits give two undo steps. Undoing one of them leaves a step to undo and a step to redo,
  // so the picture shows a name in both entries.
  for (const char* delay : {"1000", "2000"}) {
    editor.Click(kHartPollDelay, 1);
    editor.CommitText(delay);
  }
  window.Action(Command::kUndo)->trigger();
  // Index 1 is the Edit menu, the second one added in BuildMenus().
  QMenu* edit = window.menuBar()->actions().value(1)->menu();
  // popup() returns at once, whereas exec() would wait for a user to close the menu.
  edit->popup(window.mapToGlobal(QPoint(60, 30)));
  const bool saved = Save(*edit, folder, QStringLiteral("edit-menu.png"));
  edit->close();
  // Takes back the first edit as well, so the later pictures show the configuration unchanged.
  window.Action(Command::kUndo)->trigger();
  return saved ? 0 : 1;
}

// Lets the windows work until done() holds (or three seconds pass).
void WaitUntil(const std::function<bool()>& done) {
  // The condition is tested first, so one that already holds costs no wait. Running out of time is
  // not reported: the caller goes on with the state reached so far.
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 3000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// The same until window has finished `count` more exchanges.
template <typename Window>
void WaitForExchanges(Window* window, int count) {
  // Counting starts with this call, so earlier exchanges do not count. The lambda refers to this
  // local variable and has to be disconnected before the function returns.
  int seen = 0;
  const QMetaObject::Connection counting =
      QObject::connect(window, &Window::exchanged, [&seen] { ++seen; });
  WaitUntil([&seen, count] { return seen >= count; });
  QObject::disconnect(counting);
}

// Closes a port tool and waits until its port is free again.
void CloseTool(PortToolWindow* tool) {
  // The connection is made before close(), because the signal may come during that call. It refers
  // to a local variable and is removed again before returning.
  bool closed = false;
  const QMetaObject::Connection noting =
      QObject::connect(tool, &PortToolWindow::closed, [&closed] { closed = true; });
  tool->close();
  WaitUntil([&closed] { return closed; });
  QObject::disconnect(noting);
}

// The tool windows at work against a simulated gateway holding the
// configuration.
int WriteToolScreenshots(MainWindow& window, const QString& folder) {
  // Has to outlive the tool windows' work, so it stays in scope until the last of them is closed.
  sim::SimulatedGateway gateway;
  std::string error;
  if (!gateway.Start(&error)) return 1;
  ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};
  // The command indices an upload would give, so every command has its row.
  TheProduct().Hartbus().RenumberCurrent();
  // Done before the first tool opens, while the port is free, so that the gateway has the
  // configuration the tools will show.
  RunDownload(TheProduct(), gateway.DevicePath());
  int failed = 0;

  // The cast relies on ToolWindow() returning the window type that belongs to the given tool; the
  // same holds for the two casts below.
  auto* memory = static_cast<MemoryWindow*>(window.ToolWindow(PortTool::kMemory));
  memory->Start();
  WaitForExchanges(memory, 3);
  failed += !Save(*memory, folder, QStringLiteral("memory-monitor.png"));
  CloseTool(memory);

  // The download's and the monitor's frames in the Link Traffic pane.
  window.TrafficDock()->show();
  // show() alone would leave the pane behind the tab it shares its place with.
  window.TrafficDock()->raise();
  window.Traffic()->Refresh();
  failed += !Save(window, folder, QStringLiteral("link-traffic.png"));
  window.TrafficDock()->hide();

  auto* debug = static_cast<SerialDebugWindow*>(window.ToolWindow(PortTool::kSerialDebug));
  debug->Start();
  // One finished exchange shows that the window is talking to the gateway before a message is put
  // together and sent.
  WaitForExchanges(debug, 1);
  debug->Head()->setText(QStringLiteral("01 02"));
  debug->Data()->setText(QStringLiteral("03 04 05"));
  debug->findChild<QPushButton*>(QStringLiteral("Checksum"))->click();
  debug->SendButton()->click();
  WaitForExchanges(debug, 4);
  failed += !Save(*debug, folder, QStringLiteral("serial-debug.png"));
  CloseTool(debug);

  auto* diagnosis = static_cast<DiagnosisWindow*>(window.ToolWindow(PortTool::kDiagnosis));
  diagnosis->Start();
  WaitUntil([diagnosis] { return diagnosis->Running(); });
  QTreeWidgetItem* root = diagnosis->Tree()->topLevelItem(0);
  // The command data window needs a node to belong to. Without one, only the diagnosis window
  // itself is pictured.
  if (root && root->childCount() > 0) {
    diagnosis->Tree()->setCurrentItem(root->child(0));
    diagnosis->RefreshSelection(false);
    WaitForExchanges(diagnosis, 1);
    diagnosis->OpenCommandData(0);
    WaitForExchanges(diagnosis->CommandData(), 1);
    failed += !Save(*diagnosis->CommandData(), folder, QStringLiteral("command-io-data.png"));
  }
  failed += !Save(*diagnosis, folder, QStringLiteral("diagnosis.png"));
  CloseTool(diagnosis);
  return failed;
}

}  // namespace

int WriteScreenshots(MainWindow& window, const QString& folder) {
  // Creates missing parent folders too and accepts a folder that already exists.
  QDir().mkpath(folder);
  int failed = 0;
  window.resize(1280, 800);
  SelectAdvancedCommand(*window.Tree());
  // The News page loads once the window has been painted.
  window.show();
  WaitUntil([&window] { return window.News()->Loaded(); });
  failed += !Save(window, folder, QStringLiteral("main-window.png"));
  failed += WriteEditMenuScreenshot(window, folder);
  {
    // Each dialog has a block of its own, so it is gone before the next one is made.
    ConflictDialog dialog(TheProduct(), &window);
    failed += !Save(dialog, folder, QStringLiteral("conflict-detection.png"));
  }
  // Selected anew because the Edit menu picture moved the selection. The function may also return
  // a plain command or null, and then there is no advanced dialog to show.
  if (CVelaCommand* command = SelectAdvancedCommand(*window.Tree());
      command && command->IsAdvanced()) {
    AdvancedDialog dialog(TheCatalogue(), window.View()->Editor().OpenAdvanced(), &window);
    failed += !Save(dialog, folder, QStringLiteral("advanced-configuration.png"));
    dialog.close();
    // Ends what OpenAdvanced() began. The dialog was given the result of that call, so it is
    // closed first.
    window.View()->Editor().CloseAdvanced(false);
  }
  {
    CommandSelection selection;
    CommandDialog dialog(selection, &window);
    failed += !Save(dialog, folder, QStringLiteral("select-command.png"));
  }
  {
    PortDialog dialog(&window);
    failed += !Save(dialog, folder, QStringLiteral("serial-port.png"));
  }
  {
    TransferDialog dialog(TheProduct(), true, &window);
    failed += !Save(dialog, folder, QStringLiteral("download.png"));
  }
  {
    AboutDialog dialog(&window);
    failed += !Save(dialog, folder, QStringLiteral("about.png"));
  }
  ConverterWindow* ieee = window.Ieee754Window();
  // As a single-precision number with the highest byte first, these bytes are 10: the exponent
  // field 130 means 2 to the power 3, and 1.25 times 8 is 10.
  ieee->SetRightText(QStringLiteral("41 20 00 00"));
  ieee->Back()->click();
  failed += !Save(*ieee, folder, QStringLiteral("ieee754.png"));
  ieee->close();
  // Kept for last because it changes the chosen port and renumbers the commands of the product.
  return failed + WriteToolScreenshots(window, folder);
}

}  // namespace jqx::app
