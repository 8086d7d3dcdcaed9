// Downloads a large configuration (15 nodes, 128 commands, some advanced) to
// the simulated gateway and prints the wall time divided by the floor that
// the protocol's fixed pauses impose: over the local pseudo-terminal (goal
// at most 1.05), the same with the link traffic recorded (goal 1.05), and
// through Debian's ser2net as a serial server, raw and with RFC 2217 (goal
// 1.10).
#include <chrono>
#include <cstdio>

#include "bench/large_configuration.h"
#include "link/link.h"
#include "link/transfer_procedure.h"
#include "model/product.h"
#include "sim/gateway_server.h"
#include "tests/support/serial_server.h"

namespace {

bool Measure(const char* what, const jqx::CProductZP480& product, const std::string& port,
             jqx::TrafficRecorder* traffic, double goal) {
  jqx::Link link;
  link.SetTraffic(traffic);
  std::string error;
  if (jqx::OpenPort(link, port, &error) != 0) {
    std::fprintf(stderr, "cannot open %s: %s\n", port.c_str(), error.c_str());
    return false;
  }
  const auto start = std::chrono::steady_clock::now();
  const jqx::TransferOutcome outcome = jqx::DownloadOver(product, link);
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double floor = static_cast<double>(link.PausedMilliseconds());
  std::printf("%-28s %s wall %.0f ms, pause floor %.0f ms, ratio %.3f (goal <= %.2f)\n", what,
              outcome.messages.back().c_str(), wall, floor, wall / floor, goal);
  return outcome.result == 0;
}

}  // namespace

int main() {
  const auto large = jqx::bench::LargeConfiguration();
  const jqx::CProductZP480& product = *large;
  jqx::sim::SimulatedGateway gateway;
  if (!jqx::bench::StartGateway(gateway)) return 1;
  bool ok = Measure("local pty:", product, gateway.DevicePath(), nullptr, 1.05);
  jqx::TrafficRecorder recorder;
  recorder.SetRecording(true);
  ok =
      Measure("local pty, traffic recorded:", product, gateway.DevicePath(), &recorder, 1.05) && ok;
  for (const bool rfc2217 : {false, true}) {
    jqx::test::SerialServer server;
    std::string error;
    if (!server.Start(gateway.DevicePath(), rfc2217, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    ok = Measure(rfc2217 ? "ser2net, rfc2217://:" : "ser2net, tcp://:", product, server.Port(),
                 nullptr, 1.10) &&
         ok;
  }
  return ok ? 0 : 1;
}
