// The largest configuration the benchmarks use: 15 multi-drop nodes with
// 128 commands in all, every fourth in advanced mode with four byte entries,
// and the simulated gateway they are sent to.
#pragma once

#include <memory>

namespace jqx {
class CProductZP480;
namespace sim {
class SimulatedGateway;
}
}  // namespace jqx

namespace jqx::bench {

void BuildLargeConfiguration(CProductZP480& product);
// A product initialised and filled with the largest configuration.
std::unique_ptr<CProductZP480> LargeConfiguration();
// Starts the simulated gateway; false with the cause on stderr.
bool StartGateway(sim::SimulatedGateway& gateway);

}  // namespace jqx::bench
