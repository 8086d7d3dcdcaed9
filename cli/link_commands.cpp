// Commands that talk to a gateway, and the frames a download would send.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/trace.h"
#include "codec/hex_text.h"
#include "link/link_session.h"
#include "link/memory_grid.h"
#include "link/transfer_procedure.h"
#include "link/verify.h"
#include "model/product.h"
#include "transport/accepting_transport.h"
#include "transport/ports.h"

namespace jqx::cli {
namespace {

// "k / n records" on one line of stderr, rewritten as records go; the line
// is ended before anything else is printed.
class ProgressLine {
 public:
  // The callback captures this, so the ProgressLine must stay in place for as long as the returned
  // events may be called. Both commands that show progress declare it before the events.
  TransferEvents Events() {
    TransferEvents events;
    events.progress = [this](int done, int total) {
      std::cerr << "\r" << done << " / " << total << " records" << std::flush;
      // Set by the transfer while the session runs, and read by End once OnSession has returned. A
      // transfer that reports no record leaves it false, and then no stray newline is printed.
      open_ = true;
    };
    return events;
  }
  // Clearing the flag makes a second call do nothing, so callers may end the line early and still
  // pass the object on.
  void End() {
    if (open_) std::cerr << '\n';
    open_ = false;
  }

 private:
  bool open_ = false;
};

// Pass the progress line if it may still be open; otherwise the first message would continue on
// the same row as the record count.
void PrintMessages(const TransferOutcome& outcome, ProgressLine* progress = nullptr) {
  if (progress) progress->End();
  for (const std::string& message : outcome.messages) std::cerr << message << '\n';
}

// "M.N" with two decimal numbers of a byte each, nothing else.
bool ParseFirmware(const std::string& text, int& major, int& minor) {
  const std::size_t dot = text.find('.');
  auto number = [](const std::string& digits, int& value) {
    // The limit of three digits is tested before the conversion, so atoi gets at most 999. "256"
    // passes this test and is then refused by the range check.
    if (digits.empty() || digits.size() > 3 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
      return false;
    }
    value = std::atoi(digits.c_str());
    return value <= 255;
  };
  // A second dot stays in the right-hand part, so "3.1.2" fails on "1.2". With "4.x" major is
  // already set to 4 when false is returned, so the outputs count only on true.
  return dot != std::string::npos && number(text.substr(0, dot), major) &&
         number(text.substr(dot + 1), minor);
}

// Runs a transfer on a link session's worker, as the desktop program does,
// and waits for its outcome.
TransferOutcome OnSession(const std::function<TransferOutcome(Link&)>& transfer) {
  LinkSession session;
  TransferOutcome outcome;
  // The posted lambda writes to a local through a reference. The wait must therefore come before
  // the return, or the worker could write to an outcome that is gone.
  session.Post([&outcome, &transfer](Link& link) { outcome = transfer(link); });
  session.WaitUntilIdle();
  return outcome;
}

}  // namespace

// Statuses other than completed and not started share the default, so a transfer that began and
// did not complete exits as a failed check, not as a usage error.
int ExitOf(const TransferOutcome& outcome) {
  switch (outcome.status) {
    case TransferStatus::kCompleted:
      return kExitOk;
    case TransferStatus::kNotStarted:
      return kExitUsage;
    default:
      return kExitCheckFailed;
  }
}

int CommandPorts(const Args& args) {
  if (!args.empty()) return Usage();
  const std::vector<SerialPortInfo> ports = ListSerialPorts();
  // Said on stderr, so a script reading the list still gets an empty one.
  if (ports.empty()) std::cerr << "No serial port was found on this machine.\n";
  for (const SerialPortInfo& port : ports) {
    std::cout << port.path << (port.description.empty() ? "" : "  " + port.description) << '\n';
  }
  return kExitOk;
}

int CommandDownload(const Args& args) {
  Options options(args);
  const std::string port = options.Value("--port");
  // No separate test for an empty port is needed here: naming --port as required makes LoadTheFile
  // print the usage when it is absent.
  if (const int status = LoadTheFile(options, {"--port"}); status != kExitOk) return status;
  Trace trace;
  if (!trace.Start(options)) return kExitUsage;
  ProgressLine progress;
  const TransferEvents events = progress.Events();
  const TransferOutcome outcome =
      OnSession([&](Link& link) { return RunDownload(TheProduct(), link, port, events); });
  PrintMessages(outcome, &progress);
  return ExitOf(outcome);
}

int CommandUpload(const Args& args) {
  Options options(args);
  const std::string port = options.Value("--port");
  const std::string output = options.Value("-o");
  if (port.empty() || output.empty() || !options.Positionals().empty()) return Usage();
  Trace trace;
  if (!trace.Start(options)) return kExitUsage;
  // The program's configuration is reset to defaults before the transfer, and what the gateway
  // sent is adopted further down, once it has arrived.
  CProductZP480& product = FreshProduct();
  ProgressLine progress;
  const TransferEvents events = progress.Events();
  TransferOutcome outcome = OnSession([&](Link& link) { return RunUpload(link, port, events); });
  PrintMessages(outcome, &progress);
  // The test is on the presence of a configuration, not on the status. Without one the output file
  // is not written, and the transfer's status decides the exit.
  if (!outcome.uploaded) return ExitOf(outcome);
  AdoptUpload(product, *outcome.uploaded);
  return SaveProduct(product, output);
}

int CommandVerify(const Args& args) {
  Options options(args);
  const std::string port = options.Value("--port");
  if (const int status = LoadTheFile(options, {"--port"}); status != kExitOk) return status;
  Trace trace;
  if (!trace.Start(options)) return kExitUsage;
  CProductZP480& product = TheProduct();
  ProgressLine progress;
  const TransferEvents events = progress.Events();
  const TransferOutcome outcome =
      OnSession([&](Link& link) { return RunUpload(link, port, events); });
  // Ended here because the differences go to stdout without passing through PrintMessages. For the
  // same reason the failure branch passes no progress line.
  progress.End();
  if (!outcome.uploaded) {
    PrintMessages(outcome);
    return ExitOf(outcome);
  }
  const std::vector<std::string> differences = CompareWithGateway(product, *outcome.uploaded);
  for (const std::string& difference : differences) std::cout << difference << '\n';
  if (differences.empty()) std::cout << "The gateway holds this configuration.\n";
  // A difference counts as a failed check, so a script can rely on the exit status without reading
  // the list.
  return differences.empty() ? kExitOk : kExitCheckFailed;
}

int CommandFrames(const Args& args) {
  Options options(args);
  // These values stand when --firmware is absent. When it is given but malformed the command
  // exits, so a half-parsed pair is not used.
  int major = 3;
  int minor = 1;
  if (const std::string firmware = options.Value("--firmware");
      !firmware.empty() && !ParseFirmware(firmware, major, minor)) {
    std::cerr << "Not a firmware version: " << firmware << " (give it as M.N)\n";
    return kExitUsage;
  }
  if (const int status = LoadTheFile(options); status != kExitOk) return status;
  const CProductZP480& product = TheProduct();
  std::vector<Bytes> sent;
  // The transport is handed the address of sent, which is declared first so that it is destroyed
  // after the link.
  Link link(std::make_unique<AcceptingTransport>(major, minor, &sent));
  const TransferOutcome outcome = DownloadOver(product, link);
  // Frames are listed before the outcome is looked at, so those collected ahead of a refusal are
  // shown as well.
  for (const Bytes& frame : sent) std::cout << BytesToSpacedHex(frame) << '\n';
  // Nothing went to a gateway: only a refusal is worth reporting.
  if (outcome.status != TransferStatus::kCompleted) PrintMessages(outcome);
  return ExitOf(outcome);
}

int CommandMemory(const Args& args) {
  Options options(args);
  const std::string port = options.Value("--port");
  const std::string area = options.Value("--area");
  const std::string rowText = options.Value("--row");
  if (port.empty() || (area != "input" && area != "output") || !options.Positionals().empty()) {
    return Usage();
  }
  MemoryGrid grid(area == "input" ? MemoryGrid::Area::kInput : MemoryGrid::Area::kOutput);
  // An absent --row means row 0. atoi reads "12x" as 12, so the digit test below is what refuses
  // such text; an empty string passes it.
  const int row = rowText.empty() ? 0 : std::atoi(rowText.c_str());
  if (row < 0 || row >= grid.Rows() ||
      rowText.find_first_not_of("0123456789") != std::string::npos) {
    return Usage();
  }
  Trace trace;
  if (!trace.Start(options)) return kExitUsage;
  Link link;
  std::string why;
  if (OpenPort(link, port, &why) != 0) {
    std::cerr << OpenFailureMessage(why) << '\n';
    return kExitUsage;
  }
  std::string message;
  if (RefreshMemory(link, grid, row, &message) != 0) {
    std::cerr << message << '\n';
    return kExitCheckFailed;
  }
  std::cout << "Addr 00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15\n";
  // At most four rows are printed, starting with the requested one. Near the end the grid's size
  // cuts this short: the last row is printed alone.
  for (int r = row; r < std::min(row + 4, grid.Rows()); ++r) {
    std::cout << grid.RowLabel(r);
    // Columns count from 1, so column 1 stands under the heading 00. A cell without text is shown
    // as "--" to keep the columns aligned.
    for (int column = 1; column <= MemoryGrid::kColumns; ++column) {
      const std::string& cell = grid.Cell(r, column);
      std::cout << ' ' << (cell.empty() ? "--" : cell);
    }
    std::cout << '\n';
  }
  return kExitOk;
}

}  // namespace jqx::cli
