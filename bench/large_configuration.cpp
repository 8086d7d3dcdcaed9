/*
 * Fills a product's bus with nodes and commands through the model's own calls. LargeConfiguration
 * initialises a fresh product before handing it to BuildLargeConfiguration, and StartGateway turns
 * a failed start into a printed cause and false.
 */
#include "bench/large_configuration.h"

#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"
#include "sim/gateway_server.h"

#include <cstdio>

namespace jqx::bench {

void BuildLargeConfiguration(CProductZP480& product) {
  CHartbus& hart = product.Hartbus();
  hart.SelectItemChoice(kHartNetworkMode, 1);
  hart.SetMode(kModeMultiDrop);
  int commands = 0;
  for (int n = 0; n < 15; ++n) {
    CVelaNode* node = hart.AddNode();
    // Eight nodes take 9 commands and seven take 8: 72 + 56 = 128, so the cap is reached exactly
    // at the last node.
    for (int c = 0; c < (n < 8 ? 9 : 8) && commands < 128; ++c, ++commands) {
      CVelaCommand* command = node->AddHartCommand(c);
      if (c % 4 != 3) continue;
      command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
      for (int k = 0; k < 4; ++k) {
        ByteEntry entry(*command->GetItem(kPosFirstByteEntry + k));
        entry.SetInUse(1);
        entry.SetOffset(std::to_string(4 * k));
        entry.SetLength("4");
        // Steps of 16 per command keep the entries apart: command 3 gets 48, 52, 56 and 60.
        entry.SetAddress(std::to_string(16 * commands + 4 * k));
      }
      ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount("4");
    }
  }
  hart.RenumberCurrent();
}

std::unique_ptr<CProductZP480> LargeConfiguration() {
  auto product = std::make_unique<CProductZP480>();
  product->Initialise();
  BuildLargeConfiguration(*product);
  return product;
}

bool StartGateway(sim::SimulatedGateway& gateway) {
  std::string error;
  if (gateway.Start(&error)) return true;
  std::fprintf(stderr, "cannot start the simulated gateway: %s\n", error.c_str());
  return false;
}

}  // namespace jqx::bench
