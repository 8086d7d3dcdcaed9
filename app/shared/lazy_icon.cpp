#include "app/shared/lazy_icon.h"

#include <QIconEngine>
#include <QPainter>

namespace jqx::app {
namespace {

class LazyIconEngine : public QIconEngine {
 public:
  explicit LazyIconEngine(QString path) : path_(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return path_.isEmpty(); }
  QString key() const override { return QStringLiteral("jqx-lazy"); }
  QIconEngine* clone() const override { return new LazyIconEngine(*this); }

 private:
  LazyIconEngine(const LazyIconEngine&) = default;

  const QIcon& Icon() {
    if (icon_.isNull()) icon_ = QIcon(path_);
    return icon_;
  }

  QString path_;
  QIcon icon_;
};

}  // namespace

QIcon LazyIcon(const QString& path) {
  return QIcon(new LazyIconEngine(path));
}

}  // namespace jqx::app
