// Commands that work on one configuration file.
#include <iostream>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/print_config.h"
#include "model/node.h"
#include "model/product.h"
#include "model/result_codes.h"
#include "model/user_prompt.h"

namespace jqx::cli {
namespace {

// Collects what the core shows, so that it can be printed as a result.
class CollectingPrompt : public IUserPrompt {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  // Questions are answered without asking anyone, so a check can run unattended: No here, Cancel
  // for the three-way form.
  Answer AskYesNo(const std::string&) override { return Answer::kNo; }
  Answer AskYesNoCancel(const std::string&) override { return Answer::kCancel; }
  std::vector<std::string> messages;
};

}  // namespace

int CommandNew(const Args& args) {
  Options options(args);
  const std::string output = options.Value("-o");
  // Exactly one output path is accepted; stray positional arguments are refused before anything is
  // created or written.
  if (output.empty() || !options.Positionals().empty()) return Usage();
  CProductZP480& product = FreshProduct();
  return SaveProduct(product, output);
}

int CommandShow(const Args& args) {
  Options options(args);
  if (const int status = LoadTheFile(options); status != kExitOk) return status;
  CProductZP480& product = TheProduct();
  PrintConfiguration(product, std::cout);
  return kExitOk;
}

int CommandValidate(const Args& args) {
  Options options(args);
  if (const int status = LoadTheFile(options); status != kExitOk) return status;
  CProductZP480& product = TheProduct();
  // The prompt lives on this function's stack, so it has to be unregistered before every return;
  // otherwise later messages would go to a destroyed object.
  CollectingPrompt prompt;
  SetUserPrompt(&prompt);
  int code = kResultOk;
  for (const CVelaNode* node : product.Hartbus().CurrentNodes()) {
    // The loop stops at the first node that reports a problem, and code keeps that node's result
    // for the text below. With no nodes, code stays at kResultOk and the configuration counts as
    // valid.
    if ((code = node->Validate()) != kResultOk) break;
  }
  SetUserPrompt(nullptr);
  if (code == kResultOk) {
    std::cout << "The configuration is valid.\n";
    return kExitOk;
  }
  // The collected messages come first and the text for the result code last, all on standard
  // output, because a failed check is this command's result and not a usage error.
  for (const std::string& message : prompt.messages) std::cout << message << '\n';
  std::cout << ResultText(code) << '\n';
  return kExitCheckFailed;
}

int CommandResave(const Args& args) {
  Options options(args);
  const std::string output = options.Value("-o");
  // A load failure returns its own status here, before SaveProduct is reached, so nothing is
  // written to the output path.
  if (const int status = LoadTheFile(options, {"-o"}); status != kExitOk) return status;
  CProductZP480& product = TheProduct();
  return SaveProduct(product, output);
}

}  // namespace jqx::cli
