// Downloads a large configuration (15 nodes, 128 commands, some advanced) to
// the simulated gateway and prints the wall time divided by the floor that
// the protocol's fixed pauses impose. The goal is at most 1.05.
#include <chrono>
#include <cstdio>

#include "bench/large_configuration.h"
#include "link/link.h"
#include "link/transfer_procedure.h"
#include "model/product.h"
#include "sim/gateway_server.h"

int main() {
  const auto large = jqx::bench::LargeConfiguration();
  jqx::CProductZP480& product = *large;
  jqx::sim::SimulatedGateway gateway;
  if (!jqx::bench::StartGateway(gateway)) return 1;
  jqx::Link link;
  std::string error;
  if (jqx::OpenPort(link, gateway.DevicePath(), &error) != 0) {
    std::fprintf(stderr, "cannot open %s: %s\n", gateway.DevicePath().c_str(), error.c_str());
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();
  const jqx::TransferOutcome outcome = jqx::DownloadOver(product, link);
  const double wall =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const double floor = static_cast<double>(link.PausedMilliseconds());
  std::printf("%s\nrequests %d, wall %.0f ms, pause floor %.0f ms, ratio %.3f (goal <= 1.05)\n",
              outcome.messages.back().c_str(), gateway.RequestsSeen(), wall, floor, wall / floor);
  return outcome.result == 0 ? 0 : 1;
}
