// The longest pause of the window's event loop while the memory monitor,
// and then the diagnosis window with periodic refresh, run against the
// simulated gateway for 10 s each, and while the monitor is closed in the
// middle of a reply that trickles in one byte every 100 ms: a 5 ms
// heartbeat timer records its largest gap. The goal is below 50 ms; the
// ratios to 50 ms are printed.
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
#include "bench/heartbeat.h"
#include "bench/large_configuration.h"
#include "bench/message_answerer.h"
#include "catalogue/catalogue.h"
#include "catalogue/program_files.h"
#include "link/transfer_procedure.h"
#include "model/product.h"
#include "sim/gateway_server.h"

namespace {

constexpr int kRunMs = 10000;

// Runs begin and then the event loop for the run time with the heartbeat;
// the largest gap, begin's own time included.
qint64 LongestPause(const std::function<void()>& begin) {
  jqx::bench::Heartbeat heartbeat;
  heartbeat.Start();
  begin();
  QEventLoop loop;
  QTimer::singleShot(kRunMs, &loop, &QEventLoop::quit);
  loop.exec();
  return heartbeat.LongestMs();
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
  jqx::bench::AnswerEveryMessageBox();
  jqx::LoadCatalogueFrom(jqx::ExecutableFolder() + "/HART_command_desc.bin", jqx::TheCatalogue());
  const auto large = jqx::bench::LargeConfiguration();
  jqx::sim::SimulatedGateway gateway;
  if (!jqx::bench::StartGateway(gateway)) return 1;
  large->Hartbus().RenumberCurrent();
  jqx::RunDownload(*large, gateway.DevicePath());
  jqx::app::ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};

  jqx::app::MemoryWindow memory;
  const qint64 memoryPause = LongestPause([&] { memory.Start(); });
  CloseAndWait(memory);

  jqx::app::DiagnosisWindow diagnosis(*large);
  const qint64 diagnosisPause = LongestPause([&] {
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
  const qint64 closePause = LongestPause([&] { closing.close(); });

  std::printf(
      "longest event-loop pause over 10 s: memory monitor %lld ms (ratio %.2f), "
      "diagnosis %lld ms (ratio %.2f), closing during a slow reply %lld ms (ratio %.2f); "
      "goal below 50 ms\n",
      static_cast<long long>(memoryPause), memoryPause / 50.0,
      static_cast<long long>(diagnosisPause), diagnosisPause / 50.0,
      static_cast<long long>(closePause), closePause / 50.0);
  return memoryPause < 50 && diagnosisPause < 50 && closePause < 50 ? 0 : 1;
}
