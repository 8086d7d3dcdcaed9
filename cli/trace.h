// "--trace FILE" of the commands that talk to a gateway: every frame of
// their links, the time-outs and cancels written to FILE one a line as
// they happen, so a failed download on site leaves its frames behind.
#pragma once

#include <fstream>

#include "cli/options.h"
#include "link/traffic_recorder.h"

namespace jqx::cli {

class Trace {
 public:
  Trace() = default;
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  // Links made afterwards record nothing.
  ~Trace();

  // Starts recording the links made from now on when the options name a
  // trace file; false (the cause said on stderr) when it cannot be written.
  bool Start(const Options& options);

 private:
  TrafficRecorder recorder_;
  std::ofstream file_;
};

}  // namespace jqx::cli
