// An icon whose picture file is read only when the icon is first drawn or
// measured: the program's SVG icons are not all parsed at start-up, only
// those that are shown.
#pragma once

#include <QIcon>
#include <QString>

namespace jqx::app {

QIcon LazyIcon(const QString& path);

}  // namespace jqx::app
