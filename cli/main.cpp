// jqx-zp-tool: the command-line companion of the configuration program.
#include <iostream>
#include <map>
#include <string>

#include "cli/commands.h"

namespace jqx::cli {

namespace {

// The stream is a parameter because the same text serves two cases: requested help goes to stdout,
// and a wrong call gets it on stderr.
void PrintUsage(std::ostream& out) {
  out << "Usage:\n"
         "  jqx-zp-tool new -o FILE          write the default configuration\n"
         "  jqx-zp-tool show FILE            print the configuration tree and parameters\n"
         "  jqx-zp-tool validate FILE        check the nodes of the current node list\n"
         "  jqx-zp-tool resave FILE -o OUT   load and save again\n"
         "  jqx-zp-tool automap FILE [-o OUT] place all command data in memory, save\n"
         "  jqx-zp-tool conflicts FILE       memory use per area; exit 1 on a conflict\n"
         "  jqx-zp-tool catalogue N          the response fields of HART command N\n"
         "  jqx-zp-tool unit CODE            the name of a HART unit code\n"
         "  jqx-zp-tool export FILE OUT.xlsx [FILE OUT.xlsx ...]   configurations as workbooks\n"
         "  jqx-zp-tool ports                the serial ports of this machine\n"
         "  jqx-zp-tool download FILE --port DEV   send a configuration to a gateway\n"
         "  jqx-zp-tool upload --port DEV -o OUT   read a gateway's configuration\n"
         "  jqx-zp-tool verify FILE --port DEV     compare with what a gateway holds\n"
         "  jqx-zp-tool frames FILE [--firmware M.N] the frames a download sends\n"
         "  jqx-zp-tool memory --port DEV --area input|output --row R   one memory read\n"
         "  jqx-zp-tool diagnose --port DEV [--node ADDR]   bus state, or a node's commands\n"
         "  jqx-zp-tool pack TEXT | unpack HEX   HART packed ASCII\n"
         "  jqx-zp-tool float NUMBER | hexfloat HEX   IEEE 754 single floats\n"
         "  jqx-zp-tool demo                 a short walk through what the tool does\n"
         "  jqx-zp-tool --help | --version\n"
         "The commands that talk to a gateway take --trace FILE: every frame, one a line.\n"
         "Exit status: 0 success, 1 a check failed, 2 usage or file error.\n";
}

}  // namespace

// Returns the status as well as printing, so that a command can refuse its arguments with a single
// "return Usage();".
int Usage() {
  PrintUsage(std::cerr);
  return kExitUsage;
}

}  // namespace jqx::cli

int main(int argc, char** argv) {
  using namespace jqx::cli;
  // The handlers share one signature, which lets a plain function pointer stand for each command.
  // A new command needs an entry here to be reachable, and its own line in PrintUsage to be
  // listed, since the two are not linked.
  static const std::map<std::string, int (*)(const Args&)> kCommands = {
      {"new", CommandNew},
      {"show", CommandShow},
      {"validate", CommandValidate},
      {"resave", CommandResave},
      {"automap", CommandAutomap},
      {"conflicts", CommandConflicts},
      {"catalogue", CommandCatalogue},
      {"unit", CommandUnit},
      {"export", CommandExport},
      {"ports", CommandPorts},
      {"download", CommandDownload},
      {"upload", CommandUpload},
      {"verify", CommandVerify},
      {"frames", CommandFrames},
      {"memory", CommandMemory},
      {"diagnose", CommandDiagnose},
      {"pack", CommandPack},
      {"unpack", CommandUnpack},
      {"float", CommandFloat},
      {"hexfloat", CommandHexFloat},
      {"demo", CommandDemo},
  };
  // Must come before argv[1] is read as a command word; a bare call is treated as a usage error.
  if (argc < 2) return Usage();
  const std::string word = argv[1];
  // The help and version words are tested before the table is searched, so an entry with one of
  // these names would not be reached.
  if (word == "--help" || word == "-h" || word == "help") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  if (word == "--version") {
    std::cout << "jqx-zp-tool " << JQX_VERSION << '\n';
    return kExitOk;
  }
  const auto command = kCommands.find(word);
  if (command == kCommands.end()) {
    std::cerr << "jqx-zp-tool: unknown command '" << word << "'\n";
    return Usage();
  }
  // The handler gets what follows the command word: "show FILE" passes one argument, FILE. With no
  // further words both pointers are equal and the list is empty. Its return value becomes the exit
  // status of the process.
  return command->second(Args(argv + 2, argv + argc));
}
