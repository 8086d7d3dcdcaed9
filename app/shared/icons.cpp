#include "app/shared/icons.h"

#include <QApplication>
#include <initializer_list>

namespace jqx::app {
namespace {

QIcon IconWithSizes(const QString& name, std::initializer_list<int> sizes) {
  QIcon icon;
  for (const int size : sizes) icon.addFile(IconPicturePath(name, size), QSize(size, size));
  return icon;
}

}  // namespace

QString IconPicturePath(const QString& name, int size) {
  return QStringLiteral(":/icons/png/%1-%2.png").arg(name).arg(size);
}

QIcon IconNamed(const QString& name, int shownSize) {
  return IconWithSizes(name, {shownSize, 2 * shownSize});
}

// The window decorations ask for 16 to 48 pixels; the start-up news and
// About show it at 96.
QIcon ProgramIcon() {
  const QIcon set = QApplication::windowIcon();
  return set.isNull() ? IconWithSizes(QStringLiteral("jqx-zp-cfg"), {16, 24, 32, 48, 96}) : set;
}

}  // namespace jqx::app
