// For the start-up benchmark: when JQX_REPORT_FIRST_PAINT is set, the end
// of the first paint of a widget is written to standard output as the
// monotonic clock's nanoseconds, and the process ends at once. Without the
// variable nothing is watched.
#pragma once

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace jqx::app {

class FirstPaintReport : public QObject {
 public:
  // Watches widget when the variable is set; the report is its child.
  static void WatchIfAsked(QWidget* widget) {
    if (std::getenv("JQX_REPORT_FIRST_PAINT"))
      widget->installEventFilter(new FirstPaintReport(widget));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The paint event is handled after the filter: the report follows once
    // the event loop is back, with the painted picture on its way out.
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, this, &FirstPaintReport::Report);
    return QObject::eventFilter(watched, event);
  }

 private:
  explicit FirstPaintReport(QObject* parent) : QObject(parent) {}

  static void Report() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    _exit(0);
  }
};

}  // namespace jqx::app
