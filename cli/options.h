// Argument handling shared by the commands.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace jqx {
class CProductZP480;
}

namespace jqx::cli {

// Splits arguments into "-x VALUE" options and positional arguments.
class Options {
 public:
  explicit Options(const Args& args);
  // The value of an option; empty when absent.
  std::string Value(const std::string& name) const;
  const std::vector<std::string>& Positionals() const { return positionals_; }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::string> positionals_;
};

// The program's configuration, initialised to defaults.
CProductZP480& FreshProduct();

// For a command on one configuration file: checks that there is exactly one
// positional argument and that each of the required options is given, then
// loads the file into the program's configuration (FreshProduct). kExitOk,
// or the status to exit with (the usage printed for wrong arguments).
int LoadTheFile(const Options& options, std::initializer_list<const char*> required = {});

// Loads a file, printing the cause of a failure; returns an exit status.
int LoadProduct(CProductZP480& product, const std::string& path);
// Saves a file, printing the cause of a failure; returns an exit status.
int SaveProduct(const CProductZP480& product, const std::string& path);

}  // namespace jqx::cli
