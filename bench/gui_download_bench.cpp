// The longest pause of the window's event loop while the transfer dialog
// downloads the largest configuration (15 nodes, 128 commands) to the
// simulated gateway, with the Link Traffic pane open and taking every frame:
// a 5 ms heartbeat timer records its largest gap. The goal is below 50 ms;
// the ratio to 50 ms is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/config/port_dialog.h"
#include "app/config/transfer_dialog.h"
#include "app/window/traffic_pane.h"
#include "bench/heartbeat.h"
#include "bench/large_configuration.h"
#include "bench/message_answerer.h"
#include "model/product.h"
#include "sim/gateway_server.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const auto large = jqx::bench::LargeConfiguration();
  jqx::CProductZP480& product = *large;
  jqx::sim::SimulatedGateway gateway;
  if (!jqx::bench::StartGateway(gateway)) return 1;
  jqx::app::ThePortChoice() = {true, QString::fromStdString(gateway.DevicePath())};

  jqx::app::TrafficPane traffic(jqx::app::ProgramTraffic());
  traffic.resize(900, 300);
  traffic.show();
  jqx::app::TransferDialog dialog(product, true);
  dialog.Prepare();
  // The closing messages are answered at once so they do not count.
  jqx::bench::AnswerEveryMessageBox();
  jqx::bench::Heartbeat heartbeat;
  QTimer::singleShot(0, &dialog, [&] {
    heartbeat.Start();
    dialog.OkButton()->click();
  });
  dialog.exec();
  const qint64 longest = heartbeat.LongestMs();
  const double seconds = heartbeat.ElapsedMs() / 1000.0;
  std::printf(
      "download of 128 commands, traffic pane open (%d lines): %.1f s, longest event-loop "
      "pause %s, ratio to the 50 ms goal %.2f\n",
      traffic.Lines()->blockCount(), seconds, qPrintable(heartbeat.Describe()), longest / 50.0);
  return longest < 50 ? 0 : 1;
}
