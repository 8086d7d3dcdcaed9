// A group box framed by a plain outline. The Fusion style frames a group
// box with a small picture stretched over the whole box, drawn in slices
// handed to worker threads; on a big box that costs milliseconds at every
// full paint, the outline next to nothing. Title, check box and layout are
// the style's own.
#pragma once

#include <QGroupBox>

namespace jqx::app {

class OutlinedGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace jqx::app
