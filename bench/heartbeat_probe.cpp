// The bare heartbeat that runs beside a window benchmark: a process that
// only sleeps 5 ms at a time and writes every gap longer than 10 ms as
// "START END" (monotonic clock, nanoseconds) to standard output, until its
// standard input closes. A gap it sees too was the machine's, not the
// program's.
#include <poll.h>
#include <unistd.h>

#include <cstdio>

#include "bench/timings.h"

using jqx::bench::ClockNs;

int main() {
  constexpr long long kReportedNs = 10'000'000;
  long long last = ClockNs();
  pollfd input{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    // Sleeps 5 ms, waking early only when standard input closes.
    if (poll(&input, 1, 5) > 0) {
      char byte;
      if (read(STDIN_FILENO, &byte, 1) <= 0) return 0;
    }
    const long long now = ClockNs();
    if (now - last > kReportedNs) {
      std::printf("%lld %lld\n", last, now);
      std::fflush(stdout);
    }
    last = now;
  }
}
