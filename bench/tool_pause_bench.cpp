// The longest pause of the window's event loop while the memory monitor,
// and then the diagnosis window with periodic refresh, run against the
// simulated gateway for 10 s each, and while the monitor is closed in the
// middle of a reply that trickles in one byte every 100 ms: a 5 ms
// heartbeat timer records its largest gap. Opening the monitor should
// pause the loop below 16 ms, the rest below 50 ms; the ratios are printed.
// What happens once per process (fonts, glyphs and pixmaps met for the
// first time) makes the opening's pause, so it is measured in fresh
// processes (this program with --opening-once), and its median is taken.
// build/bin/bench_tool_pause [OPENINGS, 9 when not given]
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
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
#include "bench/timings.h"
#include "bench/window_setup.h"
#include "catalogue/catalogue.h"
#include "link/transfer_procedure.h"
#include "model/product.h"
#include "sim/gateway_server.h"

namespace {

constexpr int kRunMs = 10000;
constexpr int kOpeningRunMs = 1000;
constexpr int kOpenings = 9;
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
Pause LongestPause(const std::function<void()>& begin, int runMs = kRunMs) {
  jqx::bench::Heartbeat heartbeat;
  heartbeat.Start();
  begin();
  QEventLoop loop;
  QTimer::singleShot(runMs, &loop, &QEventLoop::quit);
  loop.exec();
  return {heartbeat.LongestMs(), heartbeat.Describe()};
}

struct Openings {
  jqx::bench::Timings pauses;
  QString median;  // the median run's pause, described
};

// Opens the memory monitor in count fresh processes of this program, on
// the gateway at device.
Openings MeasureOpenings(int count, const std::string& device) {
  std::vector<std::pair<qint64, QString>> runs;
  Openings openings;
  for (int run = 0; run < count; ++run) {
    QProcess once;
    once.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--opening-once"), QString::fromStdString(device)});
    once.waitForFinished(60000);
    const QString line = QString::fromUtf8(once.readAllStandardOutput()).trimmed();
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space < 0) continue;
    runs.emplace_back(line.left(space).toLongLong(), line.mid(space + 1));
    openings.pauses.Add(static_cast<double>(runs.back().first));
  }
  if (runs.empty()) {
    openings.pauses.Add(0);
    return openings;
  }
  std::sort(runs.begin(), runs.end());
  openings.median = runs[runs.size() / 2].second;
  return openings;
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
  // An opening in a fresh process uses the gateway of the process that
  // started it, its memory already written.
  const QStringList arguments = application.arguments();
  const bool once = arguments.value(1) == QStringLiteral("--opening-once");
  jqx::sim::SimulatedGateway gateway;
  Openings opened;
  if (once) {
    jqx::app::ThePortChoice() = {true, arguments.value(2)};
  } else {
    if (!jqx::bench::StartGateway(gateway)) return 1;
    large->Hartbus().RenumberCurrent();
    jqx::RunDownload(*large, gateway.DevicePath());
    jqx::app::ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};
    opened =
        MeasureOpenings(arguments.size() > 1 ? std::max(1, arguments.value(1).toInt()) : kOpenings,
                        gateway.DevicePath());
  }

  // The program's main window is up before any tool opens, so what Qt
  // sets up once (fonts, styles) is not put down to the tool.
  jqx::app::MainWindow window(*large, jqx::TheCatalogue());
  window.show();
  QElapsedTimer settling;
  settling.start();
  while (settling.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);

  if (once) {
    std::unique_ptr<jqx::app::MemoryWindow> memory;
    const Pause opening = LongestPause(
        [&] {
          memory = std::make_unique<jqx::app::MemoryWindow>(&window);
          memory->Start();
        },
        kOpeningRunMs);
    CloseAndWait(*memory);
    std::printf("%lld %s\n", static_cast<long long>(opening.ms), qPrintable(opening.described));
    return 0;
  }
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
  opened.pauses.Print("memory monitor opening, fresh processes:");
  std::printf("  the median one: %s\n", qPrintable(opened.median));
  const bool openingMet =
      jqx::bench::PrintGoal("memory monitor opening ÷ 16 ms:",
                            opened.pauses.Median() / static_cast<double>(kOpeningGoalMs), 1.0);
  Report("diagnosis, periodic refresh:", diagnosisPause, kRunGoalMs);
  Report("closing during a slow reply:", closePause, kRunGoalMs);
  return openingMet && diagnosisPause.ms < kRunGoalMs && closePause.ms < kRunGoalMs ? 0 : 1;
}
