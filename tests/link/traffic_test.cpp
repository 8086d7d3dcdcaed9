// The link traffic: frames said in one line, the recorder, and what a link
// records against the simulated gateway.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "codec/frame.h"
#include "codec/frame_text.h"
#include "link/link.h"
#include "link/link_session.h"
#include "link/memory_grid.h"
#include "link/pass_through.h"
#include "link/protocol.h"
#include "link/traffic_recorder.h"
#include "sim/gateway_server.h"

namespace jqx {
namespace {

// Each case pairs a frame with its direction, since the same type reads differently as a request
// and as a reply. Addresses come high byte first (0x0B, 0xB8 is 3000), and a cut-off frame is
// measured against its length byte: 0x04 announces 4 + 3 = 7 bytes. Pass-through replies carry no
// checksum, so {0x4B, 0x03, 0x01} lacks two of 2 + 3 = 5 bytes.
TEST(FrameText, SaysWhatEachFrameAsksOrAnswers) {
  Bytes badSum = MakeFrame(kFrameWriteHart, {1, 2});
  // Flipping every bit of the checksum makes it wrong whatever its value was.
  badSum.back() ^= 0xFF;
  Bytes longer = AckFor(kFrameWriteMemory);
  longer.push_back(0x55);
  const struct {
    Bytes frame;
    bool request;
    std::string text;
  } cases[] = {
      {{0x08, 0x04, 0x00, 0x00, 0xA0, 0x40, 0xEC},
       true,
       "Read memory: 64 bytes from 160, checksum right"},
      {MakeFrame(kFrameReadMemory, {0x0B, 0xB8, 1, 2}), false,
       "Read memory reply: 2 bytes from 3000, checksum right"},
      {MakeFrame(kFrameWriteMemory, {0, 0x0B, 0xB8, 7, 7, 7}), true,
       "Write memory: 3 bytes at 3000, checksum right"},
      {MakeFrame(kFrameWriteAdvanced, {0, 0x07, 0xD0, 2, 7, 7}), true,
       "Write advanced area: 2 bytes at 2000, checksum right"},
      {AckFor(kFrameWriteCommand), false, "Write command acknowledged"},
      {MakeFrame(kFrameIdentify, {0x9C, 2, 7}), false,
       "Identify reply: device type 156, firmware 2.7, checksum right"},
      {{0x4B, 0x01, 0x00, 0x4C}, true, "Pass-through poll, checksum right"},
      {{0x4B, 0x02, 0x01, 0x02}, false, "Pass-through reply: 2 bytes"},
      {{0x4B, 0x00}, false, "Pass-through reply: nothing received"},
      {{0x4B, 0x03, 0x01}, false, "Pass-through: incomplete, 3 of 5 bytes"},
      {badSum, true, "Write HART bus, 2 payload bytes, checksum wrong"},
      {longer, false, "Write memory acknowledged, extra bytes: 1"},
      {{0x08, 0x04, 0x00}, false, "Read memory: incomplete, 3 of 7 bytes"},
      {{0x7E, 0x00, 0x7E}, true, "Unknown frame type 0x7E, 3 bytes"},
      {{0x08}, false, "Incomplete frame (1 of at least 3 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribeFrame(c.frame, c.request), c.text);
}

TEST(TrafficRecorder, RecordsOnlyWhenOnKeepsTheNewestAndFeedsTheSink) {
  TrafficRecorder recorder;
  // Sent before recording is on, so this frame must leave no line behind.
  recorder.Sent({0x01, 0x00, 0x01});
  std::uint64_t next = 0;
  EXPECT_TRUE(recorder.Since(next).empty());

  std::vector<std::string> sunk;
  recorder.SetSink([&](const std::string& text) { sunk.push_back(text); });
  recorder.SetRecording(true);
  recorder.Sent({0x01, 0x00, 0x01});
  recorder.Event("No reply (time-out)");
  // Since returns the lines from position next onwards and moves next past them, so the repeated
  // call below finds nothing new.
  const std::vector<TrafficLine> lines = recorder.Since(next);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(next, 2u);
  EXPECT_EQ(sunk.size(), 2u);
  EXPECT_NE(sunk[0].find(" ms -> 01 00 01 | Identify, 0 payload bytes, checksum right"),
            std::string::npos)
      << sunk[0];
  EXPECT_NE(sunk[1].find(" ms -- No reply (time-out)"), std::string::npos) << sunk[1];
  EXPECT_TRUE(recorder.Since(next).empty());

  // A reader that fell behind gets the lines still kept, from the oldest.
  for (std::size_t k = 0; k < TrafficRecorder::kKeptLines + 10; ++k) recorder.Event("x");
  std::uint64_t behind = 0;
  // More lines were recorded than are kept, so a reader starting at 0 gets exactly the kept number
  // and no error for the lost ones.
  EXPECT_EQ(recorder.Since(behind).size(), TrafficRecorder::kKeptLines);
  recorder.Clear();
  EXPECT_TRUE(recorder.Since(behind).empty());
}

// A link records what it sends and receives, when nothing came, and the
// port opening and closing.
TEST(TrafficRecorder, ALinkRecordsItsExchanges) {
  sim::SimulatedGateway gateway;
  std::string error;
  ASSERT_TRUE(gateway.Start(&error)) << error;
  TrafficRecorder recorder;
  recorder.SetRecording(true);
  std::vector<std::string> texts;
  // Cuts off the 12 characters of the time stamp, which differ from run to run, so that whole
  // lines can be compared.
  recorder.SetSink([&](const std::string& text) { texts.push_back(text.substr(12)); });
  {
    // The link lives in its own block because its end closes the port, and that line must be
    // recorded before the texts are counted. The recorder is declared outside and so outlives the
    // link that points to it.
    Link link;
    link.SetTraffic(&recorder);
    ASSERT_EQ(OpenPort(link, gateway.DevicePath()), 0);
    IdentifyReply reply;
    ASSERT_EQ(Identify(link, reply), 0);
    SendControl(link, true);  // its reply is read in two parts
    // From here on the gateway answers nothing, so the memory read below runs into its time-out.
    gateway.SetFaults({.silentFrom = 0});
    Bytes memory;
    EXPECT_NE(
        ReadMemoryReply(link, MemoryGrid(MemoryGrid::Area::kInput).ReadRequest(0), memory, nullptr),
        0);
  }
  // One line for opening, two each for Identify and Control, one for the read request, one for the
  // time-out and one for closing.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "-- Port " + gateway.DevicePath() + " opened");
  EXPECT_EQ(texts[1], "-> 01 00 01 | Identify, 0 payload bytes, checksum right");
  EXPECT_EQ(texts[2].substr(0, 3), "<- ");
  EXPECT_NE(texts[2].find("| Identify reply: device type"), std::string::npos);
  // Although this reply is read in two parts, it is recorded as one whole frame.
  EXPECT_EQ(texts[4], "<- 4F 00 4F | Control acknowledged");
  EXPECT_EQ(texts[5].substr(0, 15), "-> 08 04 00 00 ");
  EXPECT_EQ(texts[6], "-- No reply (time-out)");
  EXPECT_EQ(texts[7], "-- Port closed");
}

// A read that a closing tool interrupts is recorded as cancelled, not as a
// reply that did not come.
TEST(TrafficRecorder, AnInterruptedReadIsRecordedAsCancelled) {
  sim::SimulatedGateway gateway;
  std::string error;
  ASSERT_TRUE(gateway.Start(&error)) << error;
  // A gateway that is silent from the start keeps the exchange waiting until it is interrupted.
  gateway.SetFaults({.silentFrom = 0});
  TrafficRecorder recorder;
  recorder.SetRecording(true);
  std::vector<std::string> texts;
  std::mutex lock;
  // The sink runs on the session's worker while the texts belong to the test's thread, so both
  // sides take the lock.
  recorder.SetSink([&](const std::string& text) {
    std::lock_guard<std::mutex> guard(lock);
    texts.push_back(text.substr(12));
  });
  {
    LinkSession session;
    session.Post([&](Link& link) {
      link.SetTraffic(&recorder);
      ASSERT_EQ(OpenPort(link, gateway.DevicePath()), 0);
      ExchangePassThrough(link, {0x4B, 0x01, 0x00, 0x4C}, nullptr);
    });
    while (gateway.RequestsSeen() < 1) std::this_thread::yield();
    // Sent only after the gateway has seen the request, so that it meets an exchange under way and
    // not a port that is still opening.
    session.Interrupt();
    session.WaitUntilIdle();
  }
  std::lock_guard<std::mutex> guard(lock);
  // The second check matters as much as the first: an interrupted read must not be recorded as a
  // time-out as well.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "-- Cancelled"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "-- No reply (time-out)"), texts.end());
}

}  // namespace
}  // namespace jqx
