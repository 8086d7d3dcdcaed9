// The program's SVG icons. A picture file is read when its icon is first
// drawn or measured (icons that are never shown cost nothing), and read
// once: each size and mode drawn is kept, so the toolbar, the window
// decorations and the tree do not parse the file again for every size
// they ask for.
#pragma once

#include <QIcon>
#include <QString>

namespace jqx::app {

QIcon LazyIcon(const QString& path);
// The program's own icon: the application's window icon once it is set, so
// that every window and picture of it shares what was drawn.
QIcon ProgramIcon();

}  // namespace jqx::app
