// The cost of one received line in the debugging assistant's box as the
// run grows: the mean time per line over 1,000 lines after 1k, 10k and 100k
// lines were received. The goal is a flat cost; the ratio of the last to the
// first is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "app/tools/serial_debug_window.h"

namespace {

constexpr int kMeasured = 1000;

double MicrosecondsPerLine(jqx::app::SerialDebugWindow& window, int& received) {
  QElapsedTimer clock;
  clock.start();
  for (int k = 0; k < kMeasured; ++k) {
    window.AddReply({0x4B, 0x04, 0x01, 0x02, 0x03, 0x04}, QString::number(received++));
  }
  QApplication::processEvents();
  return static_cast<double>(clock.nsecsElapsed()) / 1000.0 / kMeasured;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  jqx::app::SerialDebugWindow window;
  window.show();
  int received = 0;
  double first = 0;
  double last = 0;
  for (int upTo : {1000, 10000, 100000}) {
    while (received < upTo - kMeasured) {
      window.AddReply({0x4B, 0x04, 0x01, 0x02, 0x03, 0x04}, QString::number(received++));
    }
    last = MicrosecondsPerLine(window, received);
    if (first == 0) first = last;
    std::printf("at %6d lines: %.1f us per line\n", received, last);
  }
  std::printf("cost per line at 100k / at 1k: ratio %.2f; goal: flat (below 2)\n", last / first);
  return last / first < 2 ? 0 : 1;
}
