// An upload against a gateway whose replies are arbitrary bytes: every reply
// parser (Identify, fieldbus and HART blocks, command records, advanced
// byte area) on hostile input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "link/transfer_procedure.h"
#include "model/product.h"
#include "model/registry.h"

namespace {

// Hands out the fuzz input as the gateway's replies, a piece per read.
class ReplayTransport : public jqx::ITransport {
 public:
  ReplayTransport(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Write(const std::uint8_t*, std::size_t count, std::size_t& written) override {
    written = count;
    return true;
  }
  int QueuedBytes() override { return static_cast<int>(size_ - used_); }
  int Read(std::uint8_t* out, std::size_t count, int, int) override {
    const std::size_t n = std::min(count, size_ - used_);
    std::copy(data_ + used_, data_ + used_ + n, out);
    used_ += n;
    return static_cast<int>(n);
  }
  void DiscardInput() override {}
  void Pause(int) override {}

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    jqx::Link link(std::make_unique<ReplayTransport>(data, size));
    jqx::TransferOutcome outcome = jqx::UploadOver(link);
    if (outcome.uploaded) outcome.uploaded->SaveToString();
  }
  jqx::ObjectRegistry::Instance().FreeAll();
  return 0;
}
