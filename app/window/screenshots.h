// Pictures of the main window and its dialogs for the README and the
// package, taken without a display (the offscreen platform works).
#pragma once

#include <QString>

namespace jqx::app {

class MainWindow;

// Writes main-window.png, conflict-detection.png, advanced-configuration.png
// and the other dialogs' pictures into folder; the number of files
// that could not be written.
int WriteScreenshots(MainWindow& window, const QString& folder);

}  // namespace jqx::app
