// Every edit as one step: the configuration's fields are read before and
// after it, and what differs is handed on to be taken back or made again.
#include "editor/config_editor.h"
#include "model/product.h"

namespace jqx {

ConfigEditor::Step::Step(ConfigEditor& editor, std::string text)
    : editor_(editor), before_(StateSnapshot::Of(editor.product_)), text_(std::move(text)) {}

ConfigEditor::Step::~Step() {
  editor_.Finish(before_, std::move(text_));
}

// Only a change that altered a field marks the configuration changed, so
// an edit that was refused or cancelled leaves the flag as it was.
void ConfigEditor::Finish(const StateSnapshot& before, std::string text) {
  ConfigChange change(before, StateSnapshot::Of(product_), std::move(text));
  if (change.Empty()) return;
  modified_ = true;
  if (sink_) sink_(std::move(change));
}

void ConfigEditor::Record(const std::string& text, const std::function<void()>& change) {
  Step step(*this, text);
  change();
}

}  // namespace jqx
