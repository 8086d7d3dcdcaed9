/*
 * Hands out the window icon, or the SVG resource until one is set.
 */
#include "app/shared/program_icon.h"

#include <QApplication>

namespace jqx::app {

QIcon ProgramIcon() {
  const QIcon set = QApplication::windowIcon();
  return set.isNull() ? QIcon(QStringLiteral(":/icons/jqx-zp-cfg.svg")) : set;
}

}  // namespace jqx::app
