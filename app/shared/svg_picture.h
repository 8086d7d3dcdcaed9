// The picture of an SVG drawing at a size, as the program's icons are drawn
// both when the program runs and, ahead of time, when it is built.
#pragma once

#include <QImage>
#include <QSize>

class QSvgRenderer;

namespace jqx::app {

// The drawing fitted into size with its aspect kept, on a transparent
// ground; a null image when the drawing is not valid or nothing fits.
QImage DrawSvg(QSvgRenderer& renderer, const QSize& size);

}  // namespace jqx::app
