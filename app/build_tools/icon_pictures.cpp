// Draws the program's SVG icons ahead of time, at the sizes the windows show
// them: taking a picture's pixels costs a start-up far less than reading and
// drawing its SVG file (or decoding a PNG file).
// jqx-icon-pictures FOLDER SIZES FILE.svg...
// writes FOLDER/NAME-SIZE.rgba for each file and each of the comma-separated
// SIZES: the square picture's premultiplied RGBA pixels, row by row, four
// bytes each in the order R, G, B, A.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QSvgRenderer>
#include <cstdio>

#include "app/shared/svg_picture.h"

namespace {

bool WritePictures(const QDir& folder, const QList<int>& sizes, const QString& file) {
  QSvgRenderer renderer(file);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "%s: not an SVG drawing\n", qPrintable(file));
    return false;
  }
  for (const int size : sizes) {
    const QString path = folder.filePath(
        QStringLiteral("%1-%2.rgba").arg(QFileInfo(file).completeBaseName()).arg(size));
    const QImage picture = jqx::app::DrawSvg(renderer, QSize(size, size))
                               .convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QFile out(path);
    if (picture.size() != QSize(size, size) || !out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()) !=
            picture.sizeInBytes()) {
      std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() < 4) {
    std::fprintf(stderr, "usage: jqx-icon-pictures FOLDER SIZES FILE.svg...\n");
    return 2;
  }
  QList<int> sizes;
  for (const QString& size : arguments[2].split(QLatin1Char(','))) {
    bool number = false;
    sizes.append(size.toInt(&number));
    if (!number || sizes.back() <= 0) {
      std::fprintf(stderr, "%s: not a size\n", qPrintable(size));
      return 2;
    }
  }
  const QDir folder(arguments[1]);
  if (!folder.mkpath(QStringLiteral("."))) return 1;
  for (const QString& file : arguments.mid(3)) {
    if (!WritePictures(folder, sizes, file)) return 1;
  }
  return 0;
}
