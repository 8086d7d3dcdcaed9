// The news: a start-up window that closes itself when the main window
// shows, and the "News" page of the bottom pane. Both are local; the
// program never goes online for them.
#pragma once

#include <memory>

class QSplashScreen;
class QWidget;
class QTextBrowser;

namespace jqx::app {

QTextBrowser* MakeNewsPage();
// The start-up window, already shown.
std::unique_ptr<QSplashScreen> ShowStartUpNews();
// Closes news once window (shown) is on the screen, or after seven seconds.
void CloseWhenShown(QSplashScreen& news, QWidget& window);

}  // namespace jqx::app
