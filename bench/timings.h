// Timings of repeated runs: min, median and max in milliseconds, and a
// goal line that prints the ratio of two medians beside its limit.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace jqx::bench {

// A clock's reading in nanoseconds (the monotonic clock unless told).
inline long long ClockNs(clockid_t clock = CLOCK_MONOTONIC) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class Timings {
 public:
  void Add(double ms) { ms_.push_back(ms); }
  // Runs work once and adds its wall-clock time.
  template <class Work>
  void Time(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  double Min() const { return *std::min_element(ms_.begin(), ms_.end()); }
  double Max() const { return *std::max_element(ms_.begin(), ms_.end()); }
  double Median() const {
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
  }
  void Print(const char* label) const {
    std::printf("%-44s min %8.3f  median %8.3f  max %8.3f ms  (n=%zu)\n", label, Min(), Median(),
                Max(), ms_.size());
  }

 private:
  std::vector<double> ms_;
};

// Prints "label: ratio R  note", in the columns of the timings.
inline void PrintRatio(const char* label, double ratio, const char* note) {
  std::printf("%-44s ratio %6.2f  %s\n", label, ratio, note);
}

// Prints "goal: ratio R (limit L) met/missed"; true when met.
inline bool PrintGoal(const char* goal, double ratio, double limit) {
  const bool met = ratio <= limit;
  char note[48];
  std::snprintf(note, sizeof note, "(goal <= %.2f)  %s", limit, met ? "met" : "MISSED");
  PrintRatio(goal, ratio, note);
  return met;
}

}  // namespace jqx::bench
