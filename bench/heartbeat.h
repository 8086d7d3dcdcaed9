// A 5 ms timer that records the largest gap between its ticks: the longest
// pause of the window's event loop while it runs. With each gap it records
// the GUI thread's own CPU time in it, and a bare heartbeat process
// (bench_heartbeat_probe) runs beside it: a pause in which the thread
// hardly ran, and which the bare process saw too, was the machine's.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace jqx::bench {

class Heartbeat {
 public:
  Heartbeat() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
  }
  ~Heartbeat() { StopProbe(); }

  void Start() {
    probe_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_heartbeat_probe"),
                 {});
    probe_.waitForStarted();
    clock_.start();
    last_ = Now();
    timer_.start(5);
  }
  qint64 LongestMs() const { return longest_.wall / 1000000; }
  qint64 ElapsedMs() const { return clock_.elapsed(); }

  // "N ms (GUI thread CPU C ms; bare heartbeat's longest gap within it B ms)"
  QString Describe() {
    StopProbe();
    return QStringLiteral(
               "%1 ms (GUI thread CPU %2 ms; bare heartbeat's longest gap within it %3 ms)")
        .arg(longest_.wall / 1000000)
        .arg(longest_.cpu / 1000000)
        .arg(ProbeGapWithin(longest_) / 1000000);
  }

 private:
  struct Moment {
    long long wall = 0;  // monotonic clock, ns
    long long cpu = 0;   // this thread's CPU time, ns
  };
  struct Gap {
    long long start = 0;
    long long wall = 0;
    long long cpu = 0;
  };

  static long long Ns(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  }
  static Moment Now() { return {Ns(CLOCK_MONOTONIC), Ns(CLOCK_THREAD_CPUTIME_ID)}; }

  void Tick() {
    const Moment now = Now();
    if (now.wall - last_.wall > longest_.wall) {
      longest_ = {last_.wall, now.wall - last_.wall, now.cpu - last_.cpu};
    }
    last_ = now;
  }

  void StopProbe() {
    if (probe_.state() == QProcess::NotRunning) return;
    probe_.closeWriteChannel();
    probe_.waitForFinished(2000);
    probeOutput_ += probe_.readAllStandardOutput();
  }

  // The longest gap of the bare heartbeat that overlaps gap.
  long long ProbeGapWithin(const Gap& gap) const {
    long long longest = 0;
    for (const QByteArray& line : probeOutput_.split('\n')) {
      const QList<QByteArray> fields = line.split(' ');
      if (fields.size() != 2) continue;
      const long long start = fields[0].toLongLong();
      const long long end = fields[1].toLongLong();
      const long long overlap = std::min(end, gap.start + gap.wall) - std::max(start, gap.start);
      longest = std::max(longest, overlap);
    }
    return longest;
  }

  QTimer timer_;
  QElapsedTimer clock_;
  QProcess probe_;
  QByteArray probeOutput_;
  Moment last_;
  Gap longest_;
};

}  // namespace jqx::bench
