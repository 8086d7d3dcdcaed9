// Downloads a large configuration (15 nodes, 128 commands, some advanced) to
// the simulated gateway and prints the wall time divided by the floor that
// the protocol's fixed pauses impose. The goal is at most 1.05.
#include <chrono>
#include <cstdio>

#include "link/link.h"
#include "link/transfer_procedure.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"
#include "sim/gateway_server.h"

namespace {

void BuildLargeConfiguration(jqx::CProductZP480& product) {
  jqx::CHartbus& hart = product.Hartbus();
  hart.SelectItemChoice(jqx::kHartNetworkMode, 1);
  hart.SetMode(jqx::kModeMultiDrop);
  int commands = 0;
  for (int n = 0; n < 15; ++n) {
    jqx::CVelaNode* node = hart.AddNode();
    for (int c = 0; c < (n < 8 ? 9 : 8) && commands < 128; ++c, ++commands) {
      jqx::CVelaCommand* command = node->AddHartCommand(c);
      if (c % 4 != 3) continue;
      command->GetItem(jqx::kPosConfigMode)->CurrentVal = "Advanced";
      for (int k = 0; k < 4; ++k) {
        jqx::ByteEntry entry(*command->GetItem(jqx::kPosFirstByteEntry + k));
        entry.SetInUse(1);
        entry.SetOffset(std::to_string(4 * k));
        entry.SetLength("4");
        entry.SetAddress(std::to_string(16 * commands + 4 * k));
      }
      jqx::ByteEntry(*command->GetItem(jqx::kPosFirstByteEntry)).SetEnableCount("4");
    }
  }
  hart.RenumberCurrent();
}

}  // namespace

int main() {
  jqx::CProductZP480 product;
  product.Initialise();
  BuildLargeConfiguration(product);
  jqx::sim::SimulatedGateway gateway;
  std::string error;
  if (!gateway.Start(&error)) {
    std::fprintf(stderr, "cannot start the simulated gateway: %s\n", error.c_str());
    return 1;
  }
  jqx::Link link;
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
