// Memory that 1,000 recorded edits take on the largest configuration: the
// steps' own count of what they keep and the process's resident growth.
// Goal: under 5 MB. The time an edit takes, recording included, is shown
// too.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/large_configuration.h"
#include "bench/resident.h"
#include "catalogue/catalogue.h"
#include "editor/config_editor.h"
#include "model/command.h"
#include "model/node.h"
#include "model/param_grid.h"
#include "model/product.h"

namespace {

// The resident size in bytes.
long long Resident() {
  return static_cast<long long>(jqx::bench::ResidentKiB()) * 1024;
}

class NoGrid : public jqx::IParamGrid {
 public:
  void SetCellText(int, int, const std::string&) override {}
  void SetCellColour(int, int, std::uint32_t) override {}
  void SetRowItem(int, jqx::CVelaItem*) override {}
};

}  // namespace

int main() {
  auto product = jqx::bench::LargeConfiguration();
  NoGrid grid;
  jqx::ConfigEditor editor(*product, jqx::TheCatalogue(), grid);
  std::vector<jqx::ConfigChange> steps;
  steps.reserve(1000);
  editor.SetChangeSink([&](jqx::ConfigChange change) { steps.push_back(std::move(change)); });

  // Every edit types a new receive length into one of the commands in turn.
  std::vector<jqx::CVelaCommand*> commands;
  for (jqx::CVelaNode* node : product->Hartbus().CurrentNodes()) {
    for (jqx::CVelaCommand* command : node->Commands()) {
      if (!command->IsAdvanced()) commands.push_back(command);
    }
  }
  std::vector<std::unique_ptr<jqx::TreeRecord>> records;
  for (jqx::CVelaCommand* command : commands) {
    records.push_back(std::make_unique<jqx::TreeRecord>(jqx::kKindCommand, command));
  }
  const auto edit = [&](int number) {
    editor.Show(records[static_cast<std::size_t>(number) % records.size()].get());
    editor.Click(jqx::kPosReceiveBytes, 1);
    editor.CommitText(std::to_string(1 + number % 200));
  };
  // The first edits take the recording's working memory (the snapshots
  // before and after an edit), which later edits reuse; the growth counted
  // is what the 1,000 steps after them add.
  const long long idle = Resident();
  for (int number = 0; number < 10; ++number) edit(number);
  steps.clear();
  const long long before = Resident();
  const auto start = std::chrono::steady_clock::now();
  for (int number = 10; number < 1010; ++number) edit(number);
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  std::size_t kept = 0;
  for (const jqx::ConfigChange& step : steps) kept += step.Bytes();
  const double megabytes = 1024.0 * 1024.0;
  std::printf("recording's working memory %.2f MB\n",
              static_cast<double>(before - idle) / megabytes);
  std::printf("%zu steps keep %.2f MB; resident growth %.2f MB; goal: under 5 MB\n", steps.size(),
              static_cast<double>(kept) / megabytes,
              static_cast<double>(Resident() - before) / megabytes);
  std::printf("%.1f ms per edit, recording included\n", took.count() / 1000);
  return 0;
}
