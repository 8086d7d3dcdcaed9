#include "app/shared/lazy_icon.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

namespace jqx::app {
namespace {

class LazyIconEngine : public QIconEngine {
 public:
  explicit LazyIconEngine(QString path) : path_(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, Picture(rect.size() * ratio, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    if (!Renderer().isValid()) return {};
    return Renderer().defaultSize().scaled(size, Qt::KeepAspectRatio);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Picture(size, mode, state);
  }
  // size is in device pixels already.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
    return Picture(size, mode, state);
  }
  bool isNull() override { return path_.isEmpty(); }
  QString key() const override { return QStringLiteral("jqx-lazy"); }
  QIconEngine* clone() const override { return new LazyIconEngine(path_); }

 private:
  QSvgRenderer& Renderer() {
    if (!renderer_) renderer_ = std::make_unique<QSvgRenderer>(path_);
    return *renderer_;
  }

  // The picture at size (aspect kept) in mode, drawn once.
  QPixmap Picture(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const quint64 key = quint64(quint32(size.width())) << 32 |
                        quint64(quint16(size.height())) << 16 | quint64(mode) << 1 | quint64(state);
    if (const auto kept = pictures_.constFind(key); kept != pictures_.cend()) return *kept;
    QPixmap picture = Draw(size, mode);
    if (!picture.isNull()) pictures_.insert(key, picture);
    return picture;
  }

  QPixmap Draw(const QSize& size, QIcon::Mode mode) {
    if (!Renderer().isValid()) return {};
    const QSize fitted = Renderer().defaultSize().scaled(size, Qt::KeepAspectRatio);
    if (fitted.isEmpty()) return {};
    QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    Renderer().render(&painter);
    painter.end();
    QPixmap picture = QPixmap::fromImage(std::move(image));
    if (mode == QIcon::Normal) return picture;
    // Disabled, active and selected pictures are the style's, as for any
    // other icon.
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
  }

  QString path_;
  std::unique_ptr<QSvgRenderer> renderer_;
  QHash<quint64, QPixmap> pictures_;
};

}  // namespace

QIcon LazyIcon(const QString& path) {
  return QIcon(new LazyIconEngine(path));
}

QIcon ProgramIcon() {
  const QIcon set = QApplication::windowIcon();
  return set.isNull() ? LazyIcon(QStringLiteral(":/icons/jqx-zp-cfg.svg")) : set;
}

}  // namespace jqx::app
