// A descriptor that takes a frame a few bytes at a time (a full
// pseudo-terminal or socket buffer) still gets the whole frame, and a
// transport that stops short is a failed write, never a sent frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "codec/frame.h"
#include "link/link.h"
#include "model/result_codes.h"
#include "transport/fd_transport.h"

namespace jqx {
namespace {

// A pipe's write end that accepts at most three bytes per write(2).
class TrickleTransport : public FdTransport {
 public:
  explicit TrickleTransport(int fd) : FdTransport(fd) {}
  void DiscardInput() override {}

 protected:
  long WriteSome(const std::uint8_t* data, std::size_t count) override {
    return FdTransport::WriteSome(data, std::min<std::size_t>(count, 3));
  }
};

// Says every write went out whole after taking only its first byte.
class ShortTransport : public ITransport {
 public:
  bool Write(const std::uint8_t*, std::size_t, std::size_t& written) override {
    written = 1;
    return true;
  }
  int QueuedBytes() override { return 0; }
  int Read(std::uint8_t*, std::size_t, int, int) override { return 0; }
  void DiscardInput() override {}
  void Pause(int) override {}
};

TEST(ShortWrite, AFrameTakenAFewBytesAtATimeArrivesWhole) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);
  Link link(std::make_unique<TrickleTransport>(ends[1]));
  const Bytes frame = MakeFrame(kFrameWriteMemory, Bytes(40, 0x5A));
  ASSERT_EQ(WriteFrame(link, frame), kResultOk);
  Bytes arrived(frame.size() + 1);
  EXPECT_EQ(read(ends[0], arrived.data(), arrived.size()), static_cast<long>(frame.size()));
  arrived.resize(frame.size());
  EXPECT_EQ(arrived, frame);
  close(ends[0]);
}

TEST(ShortWrite, AWriteThatStopsShortFails) {
  Link link(std::make_unique<ShortTransport>());
  EXPECT_NE(WriteFrame(link, MakeFrame(kFrameControl, {1})), kResultOk);
  Link raw(std::make_unique<ShortTransport>());
  std::size_t written = 0;
  EXPECT_NE(WriteRaw(raw, {1, 2, 3}, written), kResultOk);
}

}  // namespace
}  // namespace jqx
