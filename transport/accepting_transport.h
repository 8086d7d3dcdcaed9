// An in-memory gateway that accepts everything: it acknowledges every write
// frame, identifies itself as a gateway with the given firmware, and keeps
// every frame it was sent. It shows what a download sends without a port.
#pragma once

#include <deque>
#include <vector>

#include "transport/transport.h"

namespace jqx {

class AcceptingTransport : public ITransport {
 public:
  AcceptingTransport(int firmwareMajor, int firmwareMinor, std::vector<Bytes>* sent)
      : major_(firmwareMajor), minor_(firmwareMinor), sent_(sent) {}

  bool Write(const std::uint8_t* data, std::size_t count, std::size_t& written) override;
  int QueuedBytes() override { return static_cast<int>(pending_.size()); }
  int Read(std::uint8_t* data, std::size_t count, int, int) override;
  void DiscardInput() override { pending_.clear(); }
  void Pause(int) override {}

 private:
  int major_;
  int minor_;
  std::vector<Bytes>* sent_;
  std::deque<std::uint8_t> pending_;
};

}  // namespace jqx
