// The packed ASCII and IEEE 754 converters.
#include <iostream>

#include "cli/commands.h"
#include "codec/ieee754.h"
#include "codec/packed_ascii.h"

namespace jqx::cli {
namespace {

// Joins the arguments with single spaces, as typed into one box.
std::string Joined(const Args& args) {
  std::string text;
  // The separator goes before each argument except while the text is still empty, so 41 and 20
  // become "41 20" with no space at either end.
  for (const std::string& arg : args) text += (text.empty() ? "" : " ") + arg;
  return text;
}

int Print(const Conversion& conversion) {
  for (const std::string& message : conversion.messages) std::cerr << message << '\n';
  if (conversion.ok) std::cout << conversion.text << '\n';
  // A conversion can give both text and messages. The text is still printed, but any message makes
  // the exit status 1, so scripts can notice it.
  return conversion.ok && conversion.messages.empty() ? kExitOk : kExitCheckFailed;
}

// The four commands below differ only in the function they pass in; the argument check, joining
// and printing are shared.
int Convert(const Args& args, Conversion (*convert)(const std::string&)) {
  if (args.empty()) return Usage();
  return Print(convert(Joined(args)));
}

}  // namespace

int CommandPack(const Args& args) {
  return Convert(args, PackAsciiText);
}
int CommandUnpack(const Args& args) {
  return Convert(args, UnpackAsciiText);
}
int CommandFloat(const Args& args) {
  return Convert(args, FloatToHex);
}
int CommandHexFloat(const Args& args) {
  return Convert(args, HexToFloat);
}

}  // namespace jqx::cli
