// A 5 ms timer that records the largest gap between its ticks: the longest
// pause of the window's event loop while it runs. With each gap it records
// the GUI thread's own CPU time in it, and a bare heartbeat process
// (bench_heartbeat_probe) runs beside it: a pause in which the thread
// hardly ran, and which the bare process saw too, was the machine's. The
// gap's first touches of fresh memory pages are counted too, with what one
// costs on this machine: on some virtual machines a page fault costs tens
// of microseconds, so a new window's backing store alone takes milliseconds.
#pragma once

#include <sys/mman.h>
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "bench/timings.h"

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

  // "N ms (GUI thread CPU C ms, F fresh pages at U µs each; bare
  // heartbeat's longest gap within it B ms)"
  QString Describe() {
    StopProbe();
    return QStringLiteral(
               "%1 ms (GUI thread CPU %2 ms, %3 fresh pages at %4 µs each; bare "
               "heartbeat's longest gap within it %5 ms)")
        .arg(longest_.wall / 1000000)
        .arg(longest_.cpu / 1000000)
        .arg(longest_.faults)
        .arg(FreshPageUs(), 0, 'f', 1)
        .arg(ProbeGapWithin(longest_) / 1000000);
  }

  // What touching one fresh page costs here, µs: the median of five
  // rounds of 1,024 pages.
  static double FreshPageUs() {
    constexpr std::size_t kPages = 1024;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    double rounds[5];
    for (double& round : rounds) {
      void* memory =
          mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (memory == MAP_FAILED) return 0;
      const long long start = ClockNs();
      for (std::size_t at = 0; at < kPages; ++at)
        static_cast<volatile char*>(memory)[at * page] = 1;
      round = static_cast<double>(ClockNs() - start) / 1000.0 / kPages;
      munmap(memory, kPages * page);
    }
    std::sort(std::begin(rounds), std::end(rounds));
    return rounds[2];
  }

 private:
  struct Moment {
    long long wall = 0;  // monotonic clock, ns
    long long cpu = 0;   // this thread's CPU time, ns
    long faults = 0;     // this thread's minor page faults
  };
  struct Gap {
    long long start = 0;
    long long wall = 0;
    long long cpu = 0;
    long faults = 0;
  };

  static Moment Now() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {ClockNs(), ClockNs(CLOCK_THREAD_CPUTIME_ID), usage.ru_minflt};
  }

  void Tick() {
    const Moment now = Now();
    if (now.wall - last_.wall > longest_.wall) {
      longest_ = {last_.wall, now.wall - last_.wall, now.cpu - last_.cpu,
                  now.faults - last_.faults};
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
