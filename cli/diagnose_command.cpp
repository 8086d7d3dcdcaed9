// Bus diagnosis of a gateway.
#include <cstdlib>
#include <iostream>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/trace.h"
#include "diagnostics/bus_diagnosis.h"
#include "link/transfer_procedure.h"
#include "model/hartbus.h"
#include "model/node.h"
#include "model/product.h"

namespace jqx::cli {
namespace {

// The reason for a refused reading goes to stderr and the rows go to stdout. A refusal and a row
// marked failed both give kExitCheckFailed, so a caller tells them apart by the stream used.
int PrintResult(const DiagnosisResult& result) {
  if (!result.ok) {
    std::cerr << result.message << '\n';
    return kExitCheckFailed;
  }
  for (const ListRow& row : result.rows) std::cout << row.item << ": " << row.value << '\n';
  return result.anyFailed ? kExitCheckFailed : kExitOk;
}

}  // namespace

// Reads the gateway's configuration first, as the diagnosis window does,
// then the bus state or the states of one node's commands.
int CommandDiagnose(const Args& args) {
  Options options(args);
  const std::string port = options.Value("--port");
  const std::string node = options.Value("--node");
  if (port.empty() || !options.Positionals().empty()) return Usage();
  // The trace has to start ahead of both the upload and the diagnosis link, because links are
  // recorded from their creation on.
  Trace trace;
  if (!trace.Start(options)) return kExitUsage;
  // The upload is given the port name and has returned before OpenPort opens the same port for the
  // diagnosis link below.
  TransferOutcome upload = RunUpload(port);
  if (!upload.uploaded) {
    for (const std::string& message : upload.messages) std::cerr << message << '\n';
    return ExitOf(upload);
  }
  Link link;
  std::string why;
  if (OpenPort(link, port, &why) != 0) {
    std::cerr << OpenFailureMessage(why) << '\n';
    return kExitCheckFailed;
  }
  if (node.empty()) return PrintResult(ReadChannelState(link));
  const CHartbus& bus = upload.uploaded->Hartbus();
  // The address is looked up in the configuration just read from the gateway, so an address the
  // gateway does not list ends as a usage error.
  const CVelaNode* found = CHartbus::FindNodeIn(bus.CurrentNodes(), std::atoi(node.c_str()));
  if (!found) {
    std::cerr << "The gateway has no node with address " << node << '\n';
    return kExitUsage;
  }
  return PrintResult(ReadCommandStates(link, *found));
}

}  // namespace jqx::cli
