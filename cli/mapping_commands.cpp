// Commands about memory placement: automatic mapping and conflicts.
#include <iostream>

#include "cli/commands.h"
#include "cli/options.h"
#include "mapping/auto_map.h"
#include "mapping/conflict_report.h"
#include "model/product.h"

namespace jqx::cli {
namespace {

// The counts share one line with the title, and each name involved follows on an indented line of
// its own; an empty list leaves just the counts.
void PrintArea(const char* title, const AreaReport& area) {
  std::cout << title << ": " << area.valid << " valid, " << area.conflict << " in conflict, "
            << area.exceeded << " exceeded\n";
  for (const std::string& name : area.involved) std::cout << "    " << name << '\n';
}

}  // namespace

int CommandAutomap(const Args& args) {
  Options options(args);
  if (const int status = LoadTheFile(options); status != kExitOk) return status;
  CProductZP480& product = TheProduct();
  // Without -o the input file itself is overwritten. Index 0 is valid because LoadTheFile has
  // accepted exactly one positional argument.
  const std::string output =
      options.Value("-o").empty() ? options.Positionals()[0] : options.Value("-o");
  // A result of 0 does not stop the save: the file is still written, and the overflow shows in the
  // message and in exit status 1.
  const int mapped = AutoMap(product.Hartbus());
  if (const int status = SaveProduct(product, output); status != kExitOk) return status;
  std::cout << (mapped ? "Mapped" : "Mapped, but memory overflows") << "; saved as " << output
            << '\n';
  return mapped ? kExitOk : kExitCheckFailed;
}

int CommandConflicts(const Args& args) {
  Options options(args);
  if (const int status = LoadTheFile(options); status != kExitOk) return status;
  CProductZP480& product = TheProduct();
  const ConflictReport report = ReportConflicts(product.Hartbus());
  PrintArea("Send data memory (3000-3999)", report.send);
  PrintArea("Receive data memory (0-1599)", report.receive);
  // The exit status follows this separate check, not the counts printed above.
  if (CheckConflicts(product.Hartbus())) {
    std::cout << "Data memory address conflict\n";
    return kExitCheckFailed;
  }
  return kExitOk;
}

}  // namespace jqx::cli
