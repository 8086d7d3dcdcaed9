// One edit on the window's undo stack: the change the editor recorded and
// the tree element that was selected when it was made, selected again when
// the change is taken back or made again.
#pragma once

#include <QUndoCommand>
#include <functional>

#include "editor/config_change.h"

namespace jqx::app {

class EditStep : public QUndoCommand {
 public:
  // Redraws the window after the configuration changed under it, selecting
  // the element of this object when the tree still has one.
  using Refresh = std::function<void(const CVelaObject* selected)>;

  // What the step changes of the document besides the configuration (an
  // upload makes it untitled): told whether the step was taken back.
  using DocumentSide = std::function<void(bool undone)>;

  EditStep(ConfigChange change, const CVelaObject* selected, Refresh refresh,
           DocumentSide documentSide = {});

  void undo() override;
  // The first call comes when the step is pushed, after the edit was made.
  void redo() override;

 private:
  ConfigChange change_;
  const CVelaObject* selected_;
  Refresh refresh_;
  DocumentSide documentSide_;
  bool made_ = true;
};

}  // namespace jqx::app
