#include "cli/trace.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace jqx::cli {

Trace::~Trace() {
  if (LinkTraffic() == &recorder_) SetLinkTraffic(nullptr);
}

bool Trace::Start(const Options& options) {
  const std::string path = options.Value("--trace");
  if (path.empty()) return true;
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_) {
    std::cerr << "The trace file cannot be written: " << path << ": " << std::strerror(errno)
              << '\n';
    return false;
  }
  // Each line is flushed, so the trace of a run that is killed ends with
  // the last frame that went over the line.
  recorder_.SetSink([this](const std::string& line) { file_ << line << std::endl; });
  recorder_.SetRecording(true);
  SetLinkTraffic(&recorder_);
  return true;
}

}  // namespace jqx::cli
