// The spreadsheet export.
#include <iostream>

#include "cli/commands.h"
#include "cli/options.h"
#include "export/workbook.h"
#include "model/product.h"

namespace jqx::cli {

// Exports one or more FILE OUT pairs in one run.
int CommandExport(const Args& args) {
  if (args.empty() || args.size() % 2 != 0) return Usage();
  for (std::size_t i = 0; i < args.size(); i += 2) {
    CProductZP480& product = FreshProduct();
    if (const int status = LoadProduct(product, args[i]); status != kExitOk) return status;
    const std::string path = WorkbookPath(args[i + 1]);
    std::string error;
    if (!ExportWorkbook(product, path, &error)) {
      std::cerr << "Export failed: " << error << '\n';
      return kExitUsage;
    }
    std::cout << "Exported to " << path << '\n';
  }
  return kExitOk;
}

}  // namespace jqx::cli
