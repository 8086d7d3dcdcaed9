#include "app/window/news.h"

#include <QIcon>
#include <QPainter>
#include <QSplashScreen>
#include <QTextBrowser>

#include "app/shared/accessible.h"

namespace jqx::app {

QTextBrowser* MakeNewsPage() {
  auto* page = new QTextBrowser;
  Name(page, QStringLiteral("News"));
  page->setOpenLinks(false);
  page->setSource(QUrl(QStringLiteral("qrc:/news.html")));
  return page;
}

std::unique_ptr<QSplashScreen> ShowStartUpNews() {
  QPixmap picture(480, 240);
  picture.fill(QColor(0x1f, 0x4e, 0x79));
  QPainter painter(&picture);
  painter.drawPixmap(24, 72, QIcon(QStringLiteral(":/icons/jqx-zp-cfg.svg")).pixmap(96, 96));
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPointSize(16);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(140, 70, 330, 40), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("JQX-ZP-CFG"));
  font.setPointSize(10);
  font.setBold(false);
  painter.setFont(font);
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
