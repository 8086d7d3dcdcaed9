// Memory while the window opens the largest configuration again and again:
// the resident size after 10 openings and after 100, and what each opening
// past the tenth kept on average. The goal: flat (at most 5 % growth over
// the 90 openings).
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "app/window/main_window.h"
#include "bench/large_configuration.h"
#include "bench/resident.h"
#include "bench/timings.h"
#include "bench/window_setup.h"
#include "catalogue/catalogue.h"
#include "model/product.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  jqx::bench::PrepareWindows();
  QTemporaryDir folder;
  qputenv("XDG_CONFIG_HOME", folder.path().toLocal8Bit());
  const QString file = folder.filePath(QStringLiteral("largest.xml"));
  jqx::bench::LargeConfiguration()->Save(file.toStdString());

  jqx::CProductZP480 product;
  product.Initialise();
  jqx::app::MainWindow window(product, jqx::TheCatalogue());
  window.show();
  long afterTen = 0;
  for (int opening = 1; opening <= 100; ++opening) {
    if (!window.OpenFile(file)) return 2;
    QApplication::processEvents();
    if (opening == 10) afterTen = jqx::bench::ResidentKiB();
  }
  const long afterHundred = jqx::bench::ResidentKiB();
  std::printf("resident after 10 openings %ld KiB, after 100 %ld KiB: %.1f KiB kept per opening\n",
              afterTen, afterHundred, static_cast<double>(afterHundred - afterTen) / 90.0);
  return jqx::bench::PrintGoal("resident after 100 / after 10 openings",
                               static_cast<double>(afterHundred) / static_cast<double>(afterTen),
                               1.05)
             ? 0
             : 1;
}
