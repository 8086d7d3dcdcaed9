// Commands about the HART command catalogue and the unit text library.
#include <iostream>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/lookup_libraries.h"
#include "cli/commands.h"
#include "model/decimal.h"
#include "model/result_codes.h"

namespace jqx::cli {
namespace {

// A whole decimal number within [minimum, maximum] from a command argument.
bool NumberArgument(const std::string& text, long long minimum, long long maximum, int& value) {
  // The sign is taken off first so that only the digits are validated; it is put back when the
  // value is formed.
  const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
  const long long magnitude = ToInt(digits);
  // The limit here is the larger magnitude of the two bounds, and the signed test at the end does
  // the rest. With the range 0 to 254, "-5" passes here as 5, becomes -5 and is then refused. The
  // number converted above is used only after this check has passed.
  if (ValidateNumber(digits, 0, std::max(-minimum, maximum)) != kResultOk) return false;
  value = static_cast<int>(text[0] == '-' ? -magnitude : magnitude);
  return value >= minimum && value <= maximum;
}

}  // namespace

int CommandCatalogue(const Args& args) {
  int number = 0;
  if (args.size() != 1 || !NumberArgument(args[0], 0, kCatalogueCommands - 1, number)) {
    return Usage();
  }
  if (!LoadCatalogue()) return kExitUsage;
  const HartCatalogue& catalogue = TheCatalogue();
  std::cout << "record\tlabel\tstart\tcount\tdescription\n";
  // The loop covers only the fields the catalogue lists for this command. The status record has a
  // fixed place after the last possible field, so it is printed separately, even for a command
  // with no fields.
  for (int k = 0; k < catalogue.FieldCount(number); ++k) {
    const FieldRecord& record = catalogue.Record(number, k);
    std::cout << k << '\t' << catalogue.FieldLabel(number, k) << '\t' << record.startByte << '\t'
              << record.byteCount << '\t' << catalogue.FieldDescription(number, k) << '\n';
  }
  const FieldRecord& status = catalogue.Record(number, kCommandStatusRecord);
  std::cout << kCommandStatusRecord << "\tCommand Status\t" << status.startByte << '\t'
            << status.byteCount << "\tCommunication status and response code\n";
  return kExitOk;
}

int CommandUnit(const Args& args) {
  int code = 0;
  // The lower bound is -2147483647 so that both bounds have the same magnitude, which fits an int
  // with either sign.
  if (args.size() != 1 || !NumberArgument(args[0], -2147483647, 2147483647, code)) return Usage();
  std::string error;
  // Load also reports false when only the manufacturer library failed. This command needs just the
  // unit library, so it goes on whenever that one is there.
  if (!TheLookupLibraries().Load(&error) && !TheLookupLibraries().UnitsLoaded()) {
    std::cerr << error << '\n';
    return kExitUsage;
  }
  std::cout << TheLookupLibraries().UnitText(code) << '\n';
  return kExitOk;
}

}  // namespace jqx::cli
