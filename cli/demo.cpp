// A short walk through what the tool does, on a configuration built here.
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "catalogue/lookup_libraries.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/print_config.h"
#include "link/transfer_procedure.h"
#include "link/verify.h"
#include "mapping/auto_map.h"
#include "mapping/occupancy.h"
#include "model/command.h"
#include "model/node.h"
#include "model/product.h"
#include "sim/gateway_server.h"

namespace jqx::cli {
namespace {

// Fills a new configuration with two HART devices: the first gets commands 1 and 3, the second
// command 48. The introduction printed by CommandDemo names these same numbers, so the two must
// change together.
void BuildSample(CProductZP480& product) {
  CHartbus& hart = product.Hartbus();
  hart.SelectItemChoice(kHartNetworkMode, 1);
  hart.SetMode(kModeMultiDrop);
  CVelaNode* transmitter = hart.AddNode();
  CVelaNode* valve = hart.AddNode();
  for (int number : {1, 3}) transmitter->AddHartCommand(number);
  valve->AddHartCommand(48);
  hart.RenumberCurrent();
  product.Fieldbus().SetMode(kModeModbusSlave);
}

std::string WithoutDateTime(std::string text) {
  const std::size_t start = text.find("<DateTime");
  // Erases from the tag's start up to, but not including, its closing bracket. What is left is the
  // same for both documents, so saves made at different times can compare equal.
  if (start != std::string::npos) text.erase(start, text.find('>', start) - start);
  return text;
}

// Saves and loads back; true when the document is then the same but for the
// save time. Loading writes "PROFIBUS" for "Profibus" in texts, so the
// configuration goes through the file once before the comparison.
bool RoundTrip(CProductZP480& product, const std::string& path) {
  // Each pass loads into the same product object, so the caller is left with the reloaded
  // configuration, not the one it built.
  if (SaveProduct(product, path) != kExitOk || LoadProduct(product, path) != kExitOk) return false;
  const std::string before = product.SaveToString();
  if (SaveProduct(product, path) != kExitOk || LoadProduct(product, path) != kExitOk) return false;
  return WithoutDateTime(before) == WithoutDateTime(product.SaveToString());
}

// Downloads the configuration to a simulated gateway, reads it back and
// compares; true when the gateway holds exactly this configuration.
bool GatewayRoundTrip(const CProductZP480& product) {
  // The gateway is local to this function, so it exists for both transfers and is gone on every
  // return path.
  sim::SimulatedGateway gateway;
  std::string error;
  if (!gateway.Start(&error)) {
    std::cout << "   (no simulated gateway: " << error << ")\n";
    return false;
  }
  std::cout << "\n6. A simulated gateway answers on " << gateway.DevicePath() << ".\n";
  const TransferOutcome down = RunDownload(product, gateway.DevicePath());
  std::cout << "   Download: " << down.messages.back() << '\n';
  TransferOutcome up = RunUpload(gateway.DevicePath());
  std::cout << "   Upload: " << up.messages.back() << '\n';
  // Without an uploaded configuration there is nothing to compare, so the round trip counts as
  // failed.
  if (!up.uploaded) return false;
  const std::vector<std::string> differences = CompareWithGateway(product, *up.uploaded);
  // Only the first difference is shown, to keep the demonstration short; the return value still
  // depends on the whole list being empty.
  std::cout << "   Verify: "
            << (differences.empty() ? "the gateway holds this configuration." : differences.front())
            << '\n';
  return differences.empty();
}

}  // namespace

// Runs the numbered steps on one shared product, each building on what the step before left in it.
// A failed comparison or validation does not stop the walk; it is remembered and decides the exit
// status at the end. Only a missing temporary folder ends it early.
int CommandDemo(const Args&) {
  std::cout << "JQX-ZP-CFG command-line companion: a short demonstration.\n\n"
               "1. A new configuration, HART side switched to multi-drop, two devices added\n"
               "   (addresses are given out from 1), commands 1, 3 and 48 polled on them:\n\n";
  CProductZP480& product = FreshProduct();
  BuildSample(product);
  PrintConfiguration(product, std::cout);

  // This must be a writable array, because mkdtemp replaces the six X characters in place with the
  // name it created.
  char folder[] = "/tmp/jqx-demo-XXXXXX";
  if (!mkdtemp(folder)) {
    std::cerr << "Cannot create a temporary folder\n";
    return kExitUsage;
  }
  const std::string path = std::string(folder) + "/sample.xml";
  std::cout << "\n2. Saved as " << path << " and opened again, twice: ";
  const bool same = RoundTrip(product, path);
  std::cout << (same ? "the second time nothing changed but the save time.\n" : "DIFFERENT.\n");
  // The file goes first, since rmdir removes only an empty folder.
  std::remove(path.c_str());
  rmdir(folder);

  std::cout << "\n3. Validation of the device list: ";
  // front() needs a node to exist; BuildSample has added two.
  const int code = product.Hartbus().CurrentNodes().front()->Validate();
  std::cout << (code == 0 ? "no problem found.\n" : "a problem was found.\n");

  // Gives every command a 9-byte response so that the memory step has something to place. The
  // three sample commands then need 27 bytes in total, and at a common address 0 they would all
  // claim bytes 0 to 8.
  for (CVelaNode* node : product.Hartbus().CurrentNodes()) {
    for (CVelaCommand* command : node->Commands()) {
      command->GetItem(kPosReceiveBytes)->CurrentVal = std::string("9");
    }
  }
  std::cout << "\n4. Memory: with 9 response bytes each, all at receive address 0, the "
               "conflict check says "
            << (CheckConflicts(product.Hartbus()) ? "conflict" : "no conflict");
  // Mapping changes the product itself, so the same check is run again on the new addresses, and
  // the gateway step below downloads the mapped configuration.
  AutoMap(product.Hartbus());
  std::cout << ";\n   after automatic mapping: "
            << (CheckConflicts(product.Hartbus()) ? "conflict" : "no conflict") << ".\n";

  std::string error;
  // Step 5 is left out without a message when either library fails to load, and this does not
  // affect the exit status.
  if (TheLookupLibraries().Load(&error)) {
    std::cout << "\n5. Unit codes through the unit library: 32 is \""
              << TheLookupLibraries().UnitText(32) << "\", 39 is \""
              << TheLookupLibraries().UnitText(39) << "\".\n";
  }

  const bool gatewayAgrees = GatewayRoundTrip(product);

  std::cout << "\nThe same on files and ports: jqx-zp-tool new | show | validate | resave | "
               "automap | conflicts | catalogue | unit | export | download | upload | verify | "
               "frames | memory | diagnose | pack | unpack | float | hexfloat; jqx-zp-gwsim starts "
               "a simulated gateway (jqx-zp-gwsim --help lists its options).\n";
  // Success needs the file round trip, the validation and the gateway comparison. The conflict
  // results are only printed, so a conflict left after mapping would show in the text but not in
  // the status.
  return same && code == 0 && gatewayAgrees ? kExitOk : kExitCheckFailed;
}

}  // namespace jqx::cli
