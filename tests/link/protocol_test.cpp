/*
 * Checks how frames are summed, built, compared and split. The chunk test records the frames a
 * write sends and checks the size, address and checksum of each.
 */
#include <gtest/gtest.h>

#include "link/protocol.h"
#include "model/result_codes.h"
#include "transport/accepting_transport.h"

namespace jqx {
namespace {

TEST(Protocol, Sum8AndFrames) {
  EXPECT_EQ(Sum8({0x43, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x03, 0x00, 0x00}), 0x52);
  EXPECT_EQ(Sum8(Bytes{}), 0);
  // The sum keeps only its low eight bits: 0xFF + 0x01 wraps to 0.
  EXPECT_EQ(Sum8({0xFF, 0x01}), 0);
  EXPECT_EQ(MakeFrame(kFrameControl, {1}), (Bytes{0x4F, 0x01, 0x01, 0x51}));
  EXPECT_EQ(MakeFrame(kFrameControl, {0}), (Bytes{0x4F, 0x01, 0x00, 0x50}));
  EXPECT_EQ(MakeFrame(kFrameReadHart, {0}), (Bytes{0x03, 0x01, 0x00, 0x04}));
  EXPECT_EQ(AckFor(kFrameWriteCommand), (Bytes{0x44, 0x00, 0x44}));
  EXPECT_TRUE(FrameChecksumOk({0x05, 0x01, 0x00, 0x06}, 4));
  EXPECT_FALSE(FrameChecksumOk({0x05, 0x01, 0x00, 0x07}, 4));
  // The sum is right here (5 + 2 + 0 = 7), but the length byte announces two payload bytes and
  // only one is there.
  EXPECT_FALSE(FrameChecksumOk({0x05, 0x02, 0x00, 0x07}, 4));
}

TEST(Protocol, CompareReply) {
  // With a count of 0 nothing is compared, so differing bytes still match.
  EXPECT_EQ(CompareReply({1, 2}, {9, 9}, 0), kResultOk);
  EXPECT_EQ(CompareReply({0x44, 0x00, 0x44}, AckFor(0x44), 3), kResultOk);
  EXPECT_EQ(CompareReply({0x44, 0x01, 0x44}, AckFor(0x44), 3), kResultUploadCheckError);
}

// The frames WriteMemoryChunked sends for blocks of various sizes.
TEST(Protocol, ChunkedWrites) {
  struct Case {
    std::size_t bytes;
    std::vector<std::pair<std::size_t, std::uint16_t>> frames;  // frame size, address
  };
  // A frame carries at most 56 data bytes plus 7 others, so 57 bytes become frames of 63 and 8,
  // the second at address 56.
  const std::vector<Case> cases = {
      {0, {}},
      {56, {{63, 0}}},
      {57, {{63, 0}, {8, 56}}},
      {60, {{63, 0}, {11, 56}}},
  };
  for (const Case& c : cases) {
    std::vector<Bytes> sent;
    Link link(std::make_unique<AcceptingTransport>(3, 1, &sent));
    Bytes data(c.bytes);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(WriteMemoryChunked(link, kFrameWriteAdvanced, ChunkLayout::kWithCount, 0, data),
              kResultOk);
    ASSERT_EQ(sent.size(), c.frames.size()) << c.bytes;
    for (std::size_t f = 0; f < sent.size(); ++f) {
      EXPECT_EQ(sent[f].size(), c.frames[f].first);
      // The length byte leaves out type, length and checksum.
      EXPECT_EQ(sent[f][1], sent[f].size() - 3);
      EXPECT_EQ(sent[f][3] * 256 + sent[f][4], c.frames[f].second);
      EXPECT_TRUE(FrameChecksumOk(sent[f], sent[f].size()));
    }
  }
  std::vector<Bytes> sent;
  Link link(std::make_unique<AcceptingTransport>(3, 1, &sent));
  ASSERT_EQ(
      WriteMemoryChunked(link, kFrameWriteMemory, ChunkLayout::kWithoutCount, 3000, Bytes(60, 7)),
      0);
  // The last 4 of 60 bytes go to 3000 + 56 = 3056 (0x0BF0). Without the count byte the payload is
  // 3 + 4 = 7 bytes.
  EXPECT_EQ(sent[1],
            (Bytes{0x48, 7, 0, 0x0B, 0xF0, 7, 7, 7, 7,
                   static_cast<std::uint8_t>(Sum8({0x48, 7, 0, 0x0B, 0xF0, 7, 7, 7, 7}))}));
}

}  // namespace
}  // namespace jqx
