// Cancels a download on a link session at 20 different moments and prints
// how long each cancel took to end the transfer (the goal is below 50 ms:
// a pause or a read is interrupted at once).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <vector>

#include "link/link_session.h"
#include "link/transfer_procedure.h"
#include "model/command.h"
#include "model/node.h"
#include "model/product.h"
#include "sim/gateway_server.h"

int main() {
  using Clock = std::chrono::steady_clock;
  jqx::sim::SimulatedGateway gateway;
  std::string error;
  if (!gateway.Start(&error)) {
    std::fprintf(stderr, "no pseudo-terminal: %s\n", error.c_str());
    return 1;
  }
  jqx::CProductZP480 product;
  product.Initialise();
  jqx::CVelaNode* node = product.Hartbus().AddNode();
  for (int c = 0; c < 30; ++c) node->AddHartCommand(c);
  jqx::LinkSession session;
  std::vector<double> took;
  for (int round = 0; round < 20; ++round) {
    std::promise<void> done;
    session.Post([&](jqx::Link& link) {
      jqx::RunDownload(product, link, gateway.DevicePath());
      done.set_value();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + 37 * round));
    const auto cancelled = Clock::now();
    session.Cancel();
    done.get_future().wait();
    took.push_back(std::chrono::duration<double, std::milli>(Clock::now() - cancelled).count());
  }
  std::sort(took.begin(), took.end());
  std::printf("cancel to end of transfer: median %.1f ms, worst %.1f ms (goal below 50 ms)\n",
              took[took.size() / 2], took.back());
  return took.back() < 50 ? 0 : 1;
}
