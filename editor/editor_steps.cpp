// Every edit as one step: the configuration's fields are read before and
// after it, and what differs is handed on to be taken back or made again.
#include "editor/config_editor.h"
#include "model/product.h"

namespace jqx {

// Only a change that altered a field makes a step, so an edit that was
// refused or cancelled leaves the steps, and the saved state, as they were.
void ConfigEditor::Record(const std::string& text, const std::function<void()>& change) {
  const StateSnapshot before = StateSnapshot::Capture(product_);
  change();
  ConfigChange recorded(before, StateSnapshot::Capture(product_), text);
  if (!recorded.Empty() && sink_) sink_(std::move(recorded));
}

}  // namespace jqx
