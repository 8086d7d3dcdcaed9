// Memory reads against the simulated gateway, one every 250 ms as the
// memory monitor makes them, while two threads keep both cores busy: how
// many replies counted as missing. Runs 10 minutes by default
// (bench_loaded_link SECONDS for another length). The goal is none.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/large_configuration.h"
#include "link/link.h"
#include "link/memory_grid.h"
#include "sim/gateway_server.h"

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
  jqx::sim::SimulatedGateway gateway;
  if (!jqx::bench::StartGateway(gateway)) return 1;
  std::atomic<bool> stop{false};
  std::vector<std::thread> busy;
  for (int k = 0; k < 2; ++k) {
    busy.emplace_back([&stop] {
      volatile unsigned long long spin = 0;
      while (!stop) spin = spin + 1;
    });
  }
  jqx::Link link;
  if (jqx::OpenPort(link, gateway.DevicePath()) != 0) return 1;
  const jqx::MemoryGrid grid(jqx::MemoryGrid::Area::kInput);
  int reads = 0;
  int missing = 0;
  const auto end = Clock::now() + std::chrono::seconds(seconds);
  while (Clock::now() < end) {
    jqx::Bytes reply;
    std::string message;
    ++reads;
    if (jqx::ReadMemoryReply(link, grid.ReadRequest(0), reply, &message) != 0) {
      ++missing;
      jqx::OpenPort(link, gateway.DevicePath());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  stop = true;
  for (std::thread& thread : busy) thread.join();
  std::printf(
      "%d reads in %d s under two busy loops, %d replies missing "
      "(allowance %d ms beyond the gateway's 50 ms); goal: none\n",
      reads, seconds, missing, jqx::ReplyAllowanceMs());
  return missing == 0 ? 0 : 1;
}
