/*
 * Writes PNG pictures of the main window and its dialogs into one folder. Each dialog lives in its
 * own scope and is shown without exec(), so nothing waits for a user. A failed picture is counted
 * and the run goes on; the result is 0 when every picture tried was saved.
 */
#include "app/screenshots.h"

#include <QApplication>
#include <QDir>
#include <QTreeWidgetItemIterator>
#include <iostream>

#include "app/about_dialog.h"
#include "app/advanced_dialog.h"
#include "app/command_dialog.h"
#include "app/config_tree.h"
#include "app/config_view.h"
#include "app/conflict_dialog.h"
#include "app/main_window.h"
#include "app/port_dialog.h"
#include "app/transfer_dialog.h"
#include "catalogue/catalogue.h"
#include "catalogue/command_selection.h"
#include "model/command.h"
#include "model/product.h"

namespace jqx::app {
namespace {

bool Save(QWidget& widget, const QString& folder, const QString& name) {
  widget.show();
  // Lets the pending show, layout and paint events run before the widget is grabbed.
  QApplication::processEvents();
  const QString path = QDir(folder).filePath(name);
  const bool saved = widget.grab().save(path);
  std::cout << (saved ? "wrote " : "could not write ") << path.toStdString() << "\n";
  return saved;
}

// Selects the first command in advanced mode (else the first command).
CVelaCommand* SelectAdvancedCommand(ConfigTree& tree) {
  QTreeWidgetItem* chosen = nullptr;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
    const TreeRecord* record = ConfigTree::RecordOf(*it);
    if (!record || record->kind != kKindCommand) continue;
    // Kept as the fallback: a plain command followed by an advanced one gives the second, plain
    // ones alone give the first.
    if (!chosen) chosen = *it;
    if (static_cast<CVelaCommand*>(record->object)->IsAdvanced()) {
      chosen = *it;
      break;
    }
  }
  if (!chosen) return nullptr;
  tree.setCurrentItem(chosen);
  return static_cast<CVelaCommand*>(ConfigTree::RecordOf(chosen)->object);
}

}  // namespace

int WriteScreenshots(MainWindow& window, const QString& folder) {
  // A folder that cannot be made shows up below as pictures that fail to save.
  QDir().mkpath(folder);
  int failed = 0;
  window.resize(1280, 800);
  SelectAdvancedCommand(*window.Tree());
  failed += !Save(window, folder, QStringLiteral("main-window.png"));
  {
    ConflictDialog dialog(TheProduct(), &window);
    failed += !Save(dialog, folder, QStringLiteral("conflict-detection.png"));
  }
  // The selection may have fallen back to a plain command; this picture is then skipped and not
  // counted as failed.
  if (CVelaCommand* command = SelectAdvancedCommand(*window.Tree());
      command && command->IsAdvanced()) {
    AdvancedDialog dialog(TheCatalogue(), window.View()->Editor().OpenAdvanced(), &window);
    failed += !Save(dialog, folder, QStringLiteral("advanced-configuration.png"));
    dialog.close();
    window.View()->Editor().CloseAdvanced();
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
    // Prepare() is not called, so no port is asked for.
    TransferDialog dialog(TheProduct(), true, &window);
    failed += !Save(dialog, folder, QStringLiteral("download.png"));
  }
  {
    AboutDialog dialog(&window);
    failed += !Save(dialog, folder, QStringLiteral("about.png"));
  }
  return failed;
}

}  // namespace jqx::app
