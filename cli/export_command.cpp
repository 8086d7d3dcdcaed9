// The spreadsheet export.
#include <iostream>

#include "cli/commands.h"
#include "cli/options.h"
#include "export/workbook.h"
#include "model/product.h"

namespace jqx::cli {

int CommandExport(const Args& args) {
  if (args.size() != 2) return Usage();
  CProductZP480& product = FreshProduct();
  if (const int status = LoadProduct(product, args[0]); status != kExitOk) return status;
  const std::string path = WorkbookPath(args[1]);
  std::string error;
  if (!ExportWorkbook(product, path, &error)) {
    std::cerr << "Export failed: " << error << '\n';
    return kExitUsage;
  }
  std::cout << "Exported to " << path << '\n';
  return kExitOk;
}

}  // namespace jqx::cli
