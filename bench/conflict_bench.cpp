// Conflict Detection on the largest configuration: one tick toggled, the
// maps recalculated and both grids repainted. The goal is at most 16 ms;
// the median of 50 toggles and its ratio to the goal are printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/config/conflict_dialog.h"
#include "bench/large_configuration.h"
#include "model/product.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const auto large = jqx::bench::LargeConfiguration();
  jqx::CProductZP480& product = *large;
  jqx::app::ConflictDialog dialog(product);
  dialog.show();
  QApplication::processEvents();

  QTreeWidgetItem* node = dialog.ElementOf({0, -1});
  std::vector<qint64> times;
  for (int i = 0; i < 50; ++i) {
    QElapsedTimer clock;
    clock.start();
    node->setCheckState(0, node->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    dialog.Grid(jqx::MemoryArea::kSend)->viewport()->repaint();
    dialog.Grid(jqx::MemoryArea::kReceive)->viewport()->repaint();
    times.push_back(clock.nsecsElapsed());
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2] / 1e6;
  std::printf("conflict tick toggle with repaint: median %.2f ms, ratio to the 16 ms goal %.2f\n",
              median, median / 16.0);
  return median <= 16 ? 0 : 1;
}
