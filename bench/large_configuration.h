// The largest configuration the benchmarks use: 15 multi-drop nodes with
// 128 commands in all, every fourth in advanced mode with four byte entries.
#pragma once

namespace jqx {
class CProductZP480;
}

namespace jqx::bench {

void BuildLargeConfiguration(CProductZP480& product);

}  // namespace jqx::bench
