// Conflict Detection: opening it on the largest configuration (made, shown
// and painted), one command's tick toggled with both grids repainted, and
// the whole bus toggled on a configuration of 1,920 commands (15 nodes of
// 128). Medians of repeated runs are printed with their ratios to the
// goals: 5 ms, 5 ms and 16 ms.
#include <QApplication>
#include <QEventLoop>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "app/config/conflict_dialog.h"
#include "bench/large_configuration.h"
#include "bench/timings.h"
#include "model/node.h"
#include "model/product.h"

namespace {

using jqx::app::ConflictDialog;
using jqx::bench::Timings;

void RepaintGrids(ConflictDialog& dialog) {
  dialog.Grid(jqx::MemoryArea::kSend)->viewport()->repaint();
  dialog.Grid(jqx::MemoryArea::kReceive)->viewport()->repaint();
}

// Times a toggle of the element's tick, with the grids repainted.
Timings Toggles(ConflictDialog& dialog, jqx::ConflictModel::Element element, int runs) {
  QTreeWidgetItem* item = dialog.ElementOf(element);
  Timings times;
  for (int i = 0; i < runs; ++i) {
    times.Time([&] {
      item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
      RepaintGrids(dialog);
    });
  }
  return times;
}

// 15 nodes of 128 commands each.
std::unique_ptr<jqx::CProductZP480> ManyCommands() {
  auto product = std::make_unique<jqx::CProductZP480>();
  product->Initialise();
  jqx::CHartbus& hart = product->Hartbus();
  hart.SelectItemChoice(jqx::kHartNetworkMode, 1);
  hart.SetMode(jqx::kModeMultiDrop);
  for (int n = 0; n < 15; ++n) {
    jqx::CVelaNode* node = hart.AddNode();
    for (int c = 0; c < 128; ++c) node->AddHartCommand(c % 16);
  }
  hart.RenumberCurrent();
  return product;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const auto large = jqx::bench::LargeConfiguration();

  Timings open;
  for (int i = 0; i < 20; ++i) {
    open.Time([&] {
      ConflictDialog dialog(*large);
      dialog.show();
      RepaintGrids(dialog);
    });
  }
  ConflictDialog dialog(*large);
  dialog.show();
  QApplication::processEvents();
  const Timings tick = Toggles(dialog, {0, 0}, 50);

  const auto many = ManyCommands();
  ConflictDialog big(*many);
  big.show();
  QApplication::processEvents();
  const Timings bus = Toggles(big, {-1, -1}, 20);

  open.Print("open (made, shown, grids painted)");
  tick.Print("one command's tick with repaint");
  bus.Print("whole bus at 1,920 commands with repaint");
  bool met = jqx::bench::PrintGoal("open / 5 ms", open.Median() / 5.0, 1.0);
  met &= jqx::bench::PrintGoal("tick + repaint / 5 ms", tick.Median() / 5.0, 1.0);
  met &= jqx::bench::PrintGoal("whole-bus toggle / 16 ms", bus.Median() / 16.0, 1.0);
  return met ? 0 : 1;
}
