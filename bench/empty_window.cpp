// The yardstick of bench_cold_start: a window of the program's kind with
// nothing behind it (a menu bar, a dock with a tree, a 40 x 2 table and a
// status text), shown maximised, that reports its first paint as the
// program does.
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>

#include "app/shared/first_paint_report.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  for (const char* menu : {"&File", "&Edit", "&View", "&Tools", "&Help"}) {
    window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));
  }
  auto* dock = new QDockWidget(QStringLiteral("Configuration"), &window);
  auto* tree = new QTreeWidget;
  tree->setHeaderHidden(true);
  new QTreeWidgetItem(tree, {QStringLiteral("Fieldbus")});
  new QTreeWidgetItem(tree, {QStringLiteral("HART bus")});
  dock->setWidget(tree);
  window.addDockWidget(Qt::LeftDockWidgetArea, dock);
  auto* table = new QTableWidget(40, 2);
  window.setCentralWidget(table);
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  jqx::app::FirstPaintReport::WatchIfAsked(table->viewport());
  window.showMaximized();
  return QApplication::exec();
}
