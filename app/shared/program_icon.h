// The program's own icon. The other icons are plain QIcons over the SVG
// files in the resources (":/icons/NAME.svg"), drawn by Qt's SVG icon
// engine at each size when first shown.
#pragma once

#include <QIcon>

namespace jqx::app {

// The application's window icon once it is set, so that every window and
// picture of it shares what was drawn.
QIcon ProgramIcon();

}  // namespace jqx::app
