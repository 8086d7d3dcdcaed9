#include "app/window/news.h"

#include <QIcon>
#include <QPainter>
#include <QSplashScreen>
#include <QTimer>
#include <QWindow>

#include "app/shared/accessible.h"
#include "app/shared/icons.h"

namespace jqx::app {

namespace {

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

NewsPage::NewsPage() {
  Name(this, QStringLiteral("News"));
  setOpenLinks(false);
  // With its scroll bar always there, the page is laid out once at each
  // size, not again whenever the bar would come or go.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void NewsPage::Load() {
  if (loaded_) return;
  setSource(QUrl(QStringLiteral("qrc:/news.html")));
  loaded_ = true;
  emit loaded();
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
