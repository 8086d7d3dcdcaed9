#include "app/window/news.h"

#include <QIcon>
#include <QPainter>
#include <QSplashScreen>
#include <QTextBrowser>

#include "app/shared/accessible.h"
#include "app/shared/lazy_icon.h"

namespace jqx::app {

QTextBrowser* MakeNewsPage() {
  auto* page = new QTextBrowser;
  Name(page, QStringLiteral("News"));
  page->setOpenLinks(false);
  // With its scroll bar always there, the page is laid out once at each
  // size, not again whenever the bar would come or go.
  page->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  page->setSource(QUrl(QStringLiteral("qrc:/news.html")));
  return page;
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
