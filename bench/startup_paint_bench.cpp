// Start to first paint of the main window with the largest configuration
// open, divided by the same for a bare main window with a dock and a 40 x 2
// table. The goal is at most 1.5; the medians and their ratio are printed.
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/config/config_view.h"
#include "app/window/main_window.h"
#include "bench/large_configuration.h"
#include "catalogue/catalogue.h"
#include "catalogue/program_files.h"
#include "model/product.h"

namespace {

// Ends the event loop at the first paint of the watched widget.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QEventLoop& loop) : loop_(loop) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) loop_.quit();
    return QObject::eventFilter(watched, event);
  }

 private:
  QEventLoop& loop_;
};

// Milliseconds from the start of make() to the first paint of the widget it
// names; the window is destroyed afterwards.
double TimeToFirstPaint(const std::function<std::unique_ptr<QWidget>(QWidget*& painted)>& make) {
  QElapsedTimer clock;
  clock.start();
  QWidget* painted = nullptr;
  std::unique_ptr<QWidget> window = make(painted);
  QEventLoop loop;
  FirstPaint watcher(loop);
  painted->installEventFilter(&watcher);
  window->show();
  loop.exec();
  const double elapsed = clock.nsecsElapsed() / 1e6;
  painted->removeEventFilter(&watcher);
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (const char* failure = jqx::LoadCatalogueFrom(
          jqx::ExecutableFolder() + "/HART_command_desc.bin", jqx::TheCatalogue())) {
    std::fprintf(stderr, "catalogue: %s\n", failure);
    return 1;
  }
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("large.xml"));
  jqx::bench::LargeConfiguration()->Save(file.toStdString());
  jqx::CProductZP480 product;
  product.Initialise();

  std::vector<double> program;
  std::vector<double> bare;
  for (int run = 0; run < 7; ++run) {
    program.push_back(TimeToFirstPaint([&](QWidget*& painted) {
      auto window = std::make_unique<jqx::app::MainWindow>(product, jqx::TheCatalogue());
      window->StartWith(file.toStdString());
      window->resize(1280, 800);
      painted = window->View()->Grid()->viewport();
      return window;
    }));
    bare.push_back(TimeToFirstPaint([](QWidget*& painted) {
      auto window = std::make_unique<QMainWindow>();
      auto* dock = new QDockWidget(QStringLiteral("Tree"), window.get());
      dock->setWidget(new QTreeWidget);
      window->addDockWidget(Qt::LeftDockWidgetArea, dock);
      auto* table = new QTableWidget(40, 2);
      window->setCentralWidget(table);
      window->resize(1280, 800);
      painted = table->viewport();
      return window;
    }));
  }
  const double ratio = Median(program) / Median(bare);
  std::printf("start to first paint: program %.1f ms, bare window %.1f ms, ratio %.2f (goal 1.5)\n",
              Median(program), Median(bare), ratio);
  return ratio <= 1.5 ? 0 : 1;
}
