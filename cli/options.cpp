/*
 * Turns raw arguments into options and gives the commands one way to load and save the
 * configuration. LoadTheFile checks the arguments first and resets the shared product afterwards,
 * so a wrong call leaves it untouched. Failures are printed here and come back as exit statuses.
 */
#include "cli/options.h"

#include <iostream>

#include "model/product.h"

namespace jqx::cli {

Options::Options(const Args& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option takes the next argument whatever it looks like. A final "-o" or a lone "-" becomes
    // positional.
    if (arg.size() > 1 && arg[0] == '-' && i + 1 < args.size()) {
      values_.emplace_back(arg, args[++i]);
    } else {
      positionals_.push_back(arg);
    }
  }
}

std::string Options::Value(const std::string& name) const {
  // The first occurrence wins when an option is repeated.
  for (const auto& [key, value] : values_) {
    if (key == name) return value;
  }
  return {};
}

CProductZP480& FreshProduct() {
  CProductZP480& product = TheProduct();
  if (product.GetBusCount() == 0) {
    product.Initialise();
  } else {
    product.ResetToDefault();
  }
  return product;
}

int LoadTheFile(const Options& options, std::initializer_list<const char*> required) {
  bool complete = options.Positionals().size() == 1;
  for (const char* name : required) complete = complete && !options.Value(name).empty();
  if (!complete) return Usage();
  return LoadProduct(FreshProduct(), options.Positionals()[0]);
}

int LoadProduct(CProductZP480& product, const std::string& path) {
  std::string error;
  if (product.Load(path, &error) == 1) return kExitOk;
  // The error names the file already.
  std::cerr << error << '\n';
  return kExitUsage;
}

int SaveProduct(const CProductZP480& product, const std::string& path) {
  std::string error;
  if (product.Save(path, &error) == 1) return kExitOk;
  std::cerr << "Saving failed: " << error << '\n';
  return kExitUsage;
}

}  // namespace jqx::cli
