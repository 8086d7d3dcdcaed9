// The commands of jqx-zp-tool. Each returns the exit status: 0 success,
// 1 a check failed, 2 usage or file error.
#pragma once

#include <string>
#include <vector>

namespace jqx {
struct TransferOutcome;
}  // namespace jqx

namespace jqx::cli {

enum ExitStatus : int { kExitOk = 0, kExitCheckFailed = 1, kExitUsage = 2 };

using Args = std::vector<std::string>;

int CommandNew(const Args& args);
int CommandShow(const Args& args);
int CommandValidate(const Args& args);
int CommandResave(const Args& args);
int CommandDemo(const Args& args);
int CommandAutomap(const Args& args);
int CommandConflicts(const Args& args);
int CommandCatalogue(const Args& args);
int CommandUnit(const Args& args);
int CommandExport(const Args& args);
int CommandPorts(const Args& args);
int CommandDownload(const Args& args);
int CommandUpload(const Args& args);
int CommandVerify(const Args& args);
int CommandFrames(const Args& args);
int CommandPack(const Args& args);
int CommandUnpack(const Args& args);
int CommandFloat(const Args& args);
int CommandHexFloat(const Args& args);
int CommandMemory(const Args& args);
int CommandDiagnose(const Args& args);

// Prints the usage text to stderr and returns kExitUsage.
int Usage();
// A transfer's exit status: a port that did not open is a usage error, a
// transfer that failed once under way a failed check.
int ExitOf(const TransferOutcome& outcome);

}  // namespace jqx::cli
