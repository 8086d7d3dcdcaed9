/*
 * Takes the header's size from one known section, or from Qt's own measuring when that section is
 * missing or hidden.
 */
#include "app/shared/uniform_header.h"

namespace jqx::app {

UniformHeader::UniformHeader(Qt::Orientation orientation, int widest, QWidget* parent)
    : QHeaderView(orientation, parent), widest_(widest) {
  setSectionsClickable(true);
  setHighlightSections(true);
}

QSize UniformHeader::sizeHint() const {
  if (widest_ >= count() || isSectionHidden(widest_)) return QHeaderView::sizeHint();
  return sectionSizeFromContents(widest_);
}

}  // namespace jqx::app
