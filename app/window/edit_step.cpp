#include "app/window/edit_step.h"

namespace jqx::app {

EditStep::EditStep(ConfigChange change, const CVelaObject* selected, Refresh refresh)
    : QUndoCommand(QString::fromStdString(change.Text())),
      change_(std::move(change)),
      selected_(selected),
      refresh_(std::move(refresh)) {}

void EditStep::undo() {
  change_.Undo();
  refresh_(selected_);
}

void EditStep::redo() {
  if (made_) {
    made_ = false;
    return;
  }
  change_.Redo();
  refresh_(selected_);
}

}  // namespace jqx::app
