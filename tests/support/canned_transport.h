// An in-memory gateway for tests that answers each write with the next of
// the given replies (an empty reply: no answer) and keeps what was written.
#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "transport/transport.h"

namespace jqx::test {

class CannedTransport : public ITransport {
 public:
  CannedTransport(std::vector<Bytes> replies, std::vector<Bytes>* written)
      : replies_(replies.begin(), replies.end()), written_(written) {}

  bool Write(const std::uint8_t* data, std::size_t count, std::size_t& done) override {
    if (written_) written_->emplace_back(data, data + count);
    done = count;
    if (!replies_.empty()) {
      pending_.insert(pending_.end(), replies_.front().begin(), replies_.front().end());
      replies_.pop_front();
    }
    return true;
  }
  int QueuedBytes() override { return static_cast<int>(pending_.size()); }
  int Read(std::uint8_t* data, std::size_t count, int, int) override {
    const std::size_t n = std::min(count, pending_.size());
    std::copy(pending_.begin(), pending_.begin() + static_cast<long>(n), data);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<long>(n));
    return static_cast<int>(n);
  }
  void DiscardInput() override { pending_.clear(); }
  void Pause(int) override {}

 private:
  std::deque<Bytes> replies_;
  std::deque<std::uint8_t> pending_;
  std::vector<Bytes>* written_;
};

}  // namespace jqx::test
