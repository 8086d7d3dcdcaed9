// A main window over a fresh configuration, shown and active on the
// offscreen platform, with the real catalogue and settings of its own.
#pragma once

#include <QTemporaryDir>
#include <QUndoStack>
#include <memory>

#include "app/window/main_window.h"
#include "model/product.h"
#include "tests/app/gui_driver.h"

namespace jqx::app::test {

// Loads the catalogue beside the test program and isolates the settings.
void SetUpProgram();

struct AppFixture {
  AppFixture();
  ~AppFixture();

  // Selects the tree element of object (a bus, node or command).
  void Select(const CVelaObject* object);
  // Clicks a value cell and types text into the line edit, then Enter.
  void Type(int row, const QString& text);
  // Clicks a value cell and picks text from the list it opens.
  void Choose(int row, const QString& text);
  QString Cell(int row, int column) const;
  // A node with HART command number, shown and switched to advanced.
  CVelaCommand* ShowAdvancedCommand(int number);
  // The configuration saved as name in the test's folder, opened, and then
  // changed (a node added); the file's path.
  QString OpenAndChange(const QString& name);
  int HartChildren() const;
  // Gives the window the keyboard again after a dialog closed: the
  // offscreen platform has no window manager to do it.
  void Reactivate();

  std::unique_ptr<CProductZP480> product;
  std::unique_ptr<MainWindow> window;
  ModalAnswerer answerer;
  QTemporaryDir folder;
};

}  // namespace jqx::app::test
