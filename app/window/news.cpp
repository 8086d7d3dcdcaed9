#include "app/window/news.h"

#include <QCoreApplication>
#include <QIcon>
#include <QPainter>
#include <QSplashScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include "app/shared/accessible.h"
#include "app/shared/lazy_icon.h"

namespace jqx::app {

namespace {

constexpr QEvent::Type kLoad = QEvent::User;

// Loads the page once its pane has been painted for the first time, as a
// browser pane loads its page after the window appears: the window's first
// picture does not wait for the page, and the page is laid out once, at the
// size it is shown at, not at each size the window passes through first.
// The load is posted at low priority, after whatever else that paint set
// going.
class LoadWhenPainted : public QObject {
 public:
  explicit LoadWhenPainted(QTextBrowser& page) : QObject(&page), page_(page) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QCoreApplication::postEvent(this, new QEvent(kLoad), Qt::LowEventPriority);
    }
    return false;
  }

  bool event(QEvent* event) override {
    if (event->type() != kLoad) return QObject::event(event);
    page_.setSource(QUrl(QStringLiteral("qrc:/news.html")));
    deleteLater();
    return true;
  }

 private:
  QTextBrowser& page_;
};

constexpr int kLongestNewsMs = 7000;

// Closes the start-up window at the first exposure of the main window's
// screen window. Qt's own QSplashScreen::finish waits for it by sleeping in
// 10 ms steps, which holds the window still after its first paint.
class CloseOnExposure : public QObject {
 public:
  CloseOnExposure(QSplashScreen& news, QWindow& shown) : QObject(&shown), news_(news) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      // Closed once the exposure (and the paint it brings) is done.
      QTimer::singleShot(0, &news_, &QWidget::close);
      deleteLater();
    }
    return false;
  }

 private:
  QSplashScreen& news_;
};

}  // namespace

QTextBrowser* MakeNewsPage() {
  auto* page = new QTextBrowser;
  Name(page, QStringLiteral("News"));
  page->setOpenLinks(false);
  // With its scroll bar always there, the page is laid out once at each
  // size, not again whenever the bar would come or go.
  page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  page->viewport()->installEventFilter(new LoadWhenPainted(*page));
  return page;
}

void CloseWhenShown(QSplashScreen& news, QWidget& window) {
  QWindow* shown = window.windowHandle();
  if (!shown || shown->isExposed()) {
    news.close();
    return;
  }
  shown->installEventFilter(new CloseOnExposure(news, *shown));
  QTimer::singleShot(kLongestNewsMs, &news, &QWidget::close);
}

std::unique_ptr<QSplashScreen> ShowStartUpNews() {
  QPixmap picture(480, 240);
  picture.fill(QColor(0x1f, 0x4e, 0x79));
  QPainter painter(&picture);
  painter.drawPixmap(24, 72, ProgramIcon().pixmap(96, 96));
  painter.setPen(Qt::white);
  // The title is large; the line under it is in the desktop's font, which
  // the main window loads anyway.
  const QFont text = painter.font();
  QFont title = text;
  title.setPointSize(16);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(140, 70, 330, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("JQX-ZP-CFG"));
  painter.setFont(text);
  painter.drawText(QRect(140, 110, 330, 60), Qt::AlignLeft | Qt::TextWordWrap,
                   QStringLiteral("Gateway Configuration Software\nHART to Modbus, serial and "
                                  "PROFIBUS-DP"));
  painter.end();
  auto splash = std::make_unique<QSplashScreen>(picture);
  splash->setAccessibleName(QStringLiteral("Start-up news"));
  splash->show();
  return splash;
}

}  // namespace jqx::app
