// The news: a start-up window that closes itself when the main window
// shows, and the "News" page of the bottom pane. Both are local; the
// program never goes online for them.
#pragma once

#include <QTextBrowser>
#include <memory>

class QSplashScreen;
class QWidget;

namespace jqx::app {

// The "News" page. It is empty until Load(), which the main window calls
// once its first picture is painted, so that picture does not wait for the
// page's parsing and layout.
class NewsPage : public QTextBrowser {
  Q_OBJECT

 public:
  NewsPage();
  void Load();
  bool Loaded() const { return loaded_; }

 signals:
  // The page's text is in place.
  void loaded();

 private:
  bool loaded_ = false;
};

// The start-up window, already shown.
std::unique_ptr<QSplashScreen> ShowStartUpNews();
// Closes news once window (shown) is on the screen, or after seven seconds.
void CloseWhenShown(QSplashScreen& news, QWidget& window);

}  // namespace jqx::app
