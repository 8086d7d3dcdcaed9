// The longest pause of the window's event loop while the memory monitor,
// and then the diagnosis window with periodic refresh, run against the
// simulated gateway for 10 s each, and while the monitor is closed in the
// middle of a reply that trickles in one byte every 100 ms: a 5 ms
// heartbeat timer records its largest gap. Opening the monitor should
// pause the loop below 16 ms, the rest below 50 ms; the ratios are printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

#include "app/config/config_tree.h"
#include "app/config/port_dialog.h"
#include "app/tools/diagnosis_window.h"
#include "app/tools/memory_window.h"
#include "app/window/main_window.h"
#include "bench/heartbeat.h"
#include "bench/large_configuration.h"
#include "bench/window_setup.h"
#include "catalogue/catalogue.h"
#include "link/transfer_procedure.h"
#include "model/product.h"
#include "sim/gateway_server.h"

namespace {

constexpr int kRunMs = 10000;
// Opening the memory monitor is one pause a user sees; the others are
// pauses while the tools run.
constexpr qint64 kOpeningGoalMs = 16;
constexpr qint64 kRunGoalMs = 50;

struct Pause {
  qint64 ms;
  QString described;
};

// Runs begin and then the event loop for the run time with the heartbeat;
// the largest gap, begin's own time included.
Pause LongestPause(const std::function<void()>& begin) {
  jqx::bench::Heartbeat heartbeat;
  heartbeat.Start();
  begin();
  QEventLoop loop;
  QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
  loop.exec();
  return {heartbeat.LongestMs(), heartbeat.Describe()};
}

void Report(const char* what, const Pause& pause, qint64 goalMs) {
  std::printf("%-32s longest pause %s, ratio to the %lld ms goal %.2f\n", what,
              qPrintable(pause.described), static_cast<long long>(goalMs),
              static_cast<double>(pause.ms) / static_cast<double>(goalMs));
}

// Closes a tool and lets the event loop run until its port is free.
void CloseAndWait(jqx::app::PortToolWindow& tool) {
  bool closed = false;
  QObject::connect(&tool, &jqx::app::PortToolWindow::closed, [&closed] { closed = true; });
  tool.close();
  while (!closed) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  jqx::bench::PrepareWindows();
  const auto large = jqx::bench::LargeConfiguration();
  jqx::sim::SimulatedGateway gateway;
  if (!jqx::bench::StartGateway(gateway)) return 1;
  large->Hartbus().RenumberCurrent();
  jqx::RunDownload(*large, gateway.DevicePath());
  jqx::app::ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};

  // The program's main window is up before any tool opens, so what Qt
  // sets up once (fonts, styles) is not put down to the tool.
  jqx::app::MainWindow window(*large, jqx::TheCatalogue());
  window.show();
  QElapsedTimer settling;
  settling.start();
  while (settling.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);

  std::unique_ptr<jqx::app::MemoryWindow> memory;
  const Pause opening = LongestPause([&] {
    memory = std::make_unique<jqx::app::MemoryWindow>(&window);
    memory->Start();
  });
  CloseAndWait(*memory);
  jqx::app::DiagnosisWindow diagnosis(*large);
  const Pause diagnosisPause = LongestPause([&] {
    diagnosis.Start();
    while (!diagnosis.Running()) QApplication::processEvents(QEventLoop::AllEvents, 10);
    diagnosis.Tree()->setCurrentItem(diagnosis.Tree()->topLevelItem(0)->child(0));
    diagnosis.PeriodicButton()->click();
  });
  CloseAndWait(diagnosis);
  jqx::app::MemoryWindow closing;
  closing.Start();
  while (!closing.Running()) QApplication::processEvents(QEventLoop::AllEvents, 10);
  gateway.SetFaults({.byteGapMs = 100});
  QThread::msleep(400);  // a read is under way, its reply trickling in
  const Pause closePause = LongestPause([&] { closing.close(); });
  Report("memory monitor, opened and run:", opening, kOpeningGoalMs);
  Report("diagnosis, periodic refresh:", diagnosisPause, kRunGoalMs);
  Report("closing during a slow reply:", closePause, kRunGoalMs);
  return opening.ms < kOpeningGoalMs && diagnosisPause.ms < kRunGoalMs && closePause.ms < kRunGoalMs
             ? 0
             : 1;
}
