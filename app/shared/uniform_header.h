// A table header whose labels are all one line in the same font, none wider
// than one known label. Qt sizes a header by measuring every section's
// label (font, alignment, text size through the style), each time its size
// is first asked for; this header measures the known label alone.
#pragma once

#include <QHeaderView>

namespace jqx::app {

class UniformHeader : public QHeaderView {
 public:
  // widest: the section whose label is the widest. Sections are clickable
  // and highlighted with the current cell, as a table's own header.
  UniformHeader(Qt::Orientation orientation, int widest, QWidget* parent);

  QSize sizeHint() const override;

 private:
  int widest_;
};

}  // namespace jqx::app
