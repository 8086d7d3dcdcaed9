/*
 * Takes one recorded edit back or makes it again: configuration first, then the document's side,
 * and the redraw last, because it reads both.
 */
#include "app/window/edit_step.h"

namespace jqx::app {

EditStep::EditStep(ConfigChange change, const CVelaObject* selected, Refresh refresh,
                   DocumentSide documentSide)
    : QUndoCommand(QString::fromStdString(change.Text())),
      change_(std::move(change)),
      selected_(selected),
      refresh_(std::move(refresh)),
      documentSide_(std::move(documentSide)) {}

void EditStep::undo() {
  change_.Undo();
  if (documentSide_) documentSide_(true);
  refresh_(selected_);
}

void EditStep::redo() {
  // Skips just the call that push makes, which would otherwise apply the edit a second time.
  if (made_) {
    made_ = false;
    return;
  }
  change_.Redo();
  if (documentSide_) documentSide_(false);
  refresh_(selected_);
}

}  // namespace jqx::app
