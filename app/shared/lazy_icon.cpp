#include "app/shared/lazy_icon.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <memory>

#include "app/shared/svg_picture.h"

namespace jqx::app {
namespace {

constexpr QLatin1String kIconFolder(":/icons/");

class LazyIconEngine : public QIconEngine {
 public:
  explicit LazyIconEngine(QString path) : path_(std::move(path)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->drawPixmap(rect, Picture(rect.size() * ratio, mode, state));
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    // A picture drawn ahead is square, as is the size asked for.
    if (PictureAhead(size).isValid()) return size;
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
    QImage image = DrawnAhead(size);
    if (image.isNull()) image = DrawSvg(Renderer(), size);
    if (image.isNull()) return {};
    QPixmap picture = QPixmap::fromImage(std::move(image));
    if (mode == QIcon::Normal) return picture;
    // Disabled, active and selected pictures are the style's, as for any
    // other icon.
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
  }

  // The program's icons are drawn at the sizes its windows show them when
  // the program is built; the picture of this icon at this size, if it was:
  // premultiplied RGBA pixels, row by row.
  QResource PictureAhead(const QSize& size) const {
    if (size.width() != size.height() || !path_.startsWith(kIconFolder)) return QResource();
    return QResource(QStringLiteral(":/icon-pictures/%1-%2.rgba")
                         .arg(QFileInfo(path_).completeBaseName())
                         .arg(size.width()));
  }
  QImage DrawnAhead(const QSize& size) const {
    const QResource picture = PictureAhead(size);
    if (!picture.isValid()) return {};
    const QByteArray pixels = picture.uncompressedData();
    if (pixels.size() != qsizetype(4) * size.width() * size.height()) return {};
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), size.width(), size.height(),
                  4 * size.width(), QImage::Format_RGBA8888_Premultiplied)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
