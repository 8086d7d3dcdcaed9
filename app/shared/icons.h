// The program's icons. Each is drawn from its SVG file (app/icons/NAME.svg)
// into PNG files beside it at the sizes the windows show it, and at twice
// those for screens at 200 % (app/icons/png/NAME-SIZE.png); a plain QIcon
// takes them and scales the nearest for any other size. Reading a few small
// PNG files costs a start-up far less than parsing and drawing SVG files.
// The appearance test checks that every PNG file is its SVG file drawn at
// that size, and draws them anew when JQX_UPDATE_ICONS is set.
#pragma once

#include <QIcon>
#include <QString>

namespace jqx::app {

// The sizes the windows show icons at.
inline constexpr int kToolBarIconSize = 32;
inline constexpr int kTreeIconSize = 18;

// The PNG file of an icon at one size, in the resources.
QString IconPicturePath(const QString& name, int size);
// The icon named as its SVG file is, without ".svg" ("save"), with its
// pictures at shownSize and twice that.
QIcon IconNamed(const QString& name, int shownSize);
// The program's own icon: the application's window icon once it is set, so
// that every window and picture of it shares what was read.
QIcon ProgramIcon();

}  // namespace jqx::app
