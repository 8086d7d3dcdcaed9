/*
 * Renders an SVG into an image of the fitted size, not of size itself.
 */
#include "app/shared/svg_picture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace jqx::app {

QImage DrawSvg(QSvgRenderer& renderer, const QSize& size) {
  if (!renderer.isValid()) return {};
  const QSize fitted = renderer.defaultSize().scaled(size, Qt::KeepAspectRatio);
  if (fitted.isEmpty()) return {};
  QImage image(fitted, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, which would show around the drawing.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace jqx::app
