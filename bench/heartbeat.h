// A 5 ms timer that records the largest gap between its ticks: the longest
// pause of the window's event loop while it runs.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace jqx::bench {

class Heartbeat {
 public:
  Heartbeat() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.elapsed();
      longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
  }
  void Start() {
    clock_.start();
    last_ = 0;
    timer_.start(5);
  }
  qint64 LongestMs() const { return longest_; }
  qint64 ElapsedMs() const { return clock_.elapsed(); }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

}  // namespace jqx::bench
