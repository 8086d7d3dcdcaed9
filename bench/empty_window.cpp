// The yardstick of bench_cold_start: a window of the program's kind with
// nothing behind it, shown maximised, that reports its first paint as the
// program does: a menu bar, a toolbar of fifteen 80 x 55 buttons with
// 32-pixel pictures and their text under them, a dock with a tree, a
// bottom dock with "Info" and "News" tabs, a 40 x 2 table and a status
// text.
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include "app/shared/first_paint_report.h"

namespace {

constexpr int kToolButtons = 15;

void AddToolBar(QMainWindow& window) {
  auto* bar = new QToolBar(QStringLiteral("Tools"), &window);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setIconSize(QSize(32, 32));
  const QIcon picture = window.style()->standardIcon(QStyle::SP_FileIcon);
  for (int k = 0; k < kToolButtons; ++k) {
    QAction* action = bar->addAction(picture, QStringLiteral("Item %1").arg(k + 1));
    bar->widgetForAction(action)->setFixedSize(80, 55);
  }
  window.addToolBar(Qt::TopToolBarArea, bar);
}

void AddDocks(QMainWindow& window) {
  auto* tree = new QTreeWidget;
  tree->setHeaderHidden(true);
  new QTreeWidgetItem(tree, {QStringLiteral("Fieldbus")});
  new QTreeWidgetItem(tree, {QStringLiteral("HART bus")});
  auto* treeDock = new QDockWidget(QStringLiteral("Tree"), &window);
  treeDock->setWidget(tree);
  window.addDockWidget(Qt::LeftDockWidgetArea, treeDock);

  auto* tabs = new QTabWidget;
  tabs->addTab(new QPlainTextEdit, QStringLiteral("Info"));
  tabs->addTab(new QPlainTextEdit, QStringLiteral("News"));
  tabs->setCurrentIndex(1);
  auto* bottomDock = new QDockWidget(QStringLiteral("Annotation"), &window);
  bottomDock->setWidget(tabs);
  window.addDockWidget(Qt::BottomDockWidgetArea, bottomDock);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  for (const char* menu : {"&File", "&Edit", "&Config", "&Tool", "&View", "&Help"}) {
    window.menuBar()->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));
  }
  AddToolBar(window);
  AddDocks(window);
  auto* table = new QTableWidget(40, 2);
  window.setCentralWidget(table);
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  jqx::app::FirstPaintReport::WatchIfAsked(table->viewport());
  window.showMaximized();
  return QApplication::exec();
}
