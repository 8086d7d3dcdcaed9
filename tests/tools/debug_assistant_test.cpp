/*
 * Pins down the debug assistant piece by piece, then end to end against a simulated gateway. The
 * frame builders, check text and period are compared with exact bytes and texts. ReceiveLog,
 * SendHistory and DebugSender carry state, so their tests are sequences in which an expectation
 * depends on the calls before it, and moving a call changes later results. The last test sends
 * built frames through a Link and feeds the replies to a ReceiveLog.
 */
#include <gtest/gtest.h>

#include "link/pass_through.h"
#include "model/result_codes.h"
#include "sim/gateway_server.h"
#include "tools/debug_assistant.h"
#include "tools/debug_sender.h"

namespace jqx {
namespace {

TEST(DebugAssistant, Frames) {
  // The length 04 counts the 00 and the three user bytes but not the closing sum, which is
  // 4B+04+00+01+02+03 = 55.
  EXPECT_EQ(BuildPassThrough("01 02", "03", "").bytes,
            (Bytes{0x4B, 0x04, 0x00, 0x01, 0x02, 0x03, 0x55}));
  // The sum keeps its low byte only: 4B+03+00+A5+FF is 1F2, so F2 is sent.
  EXPECT_EQ(BuildPassThrough("", "a5", "ff").bytes, (Bytes{0x4B, 0x03, 0x00, 0xA5, 0xFF, 0xF2}));
  EXPECT_EQ(PollFrame(), (Bytes{0x4B, 0x01, 0x00, 0x4C}));
  EXPECT_EQ(LeaveFrame(), (Bytes{0x4A, 0x02, 0x00, 0x00, 0x4C}));
  const std::vector<std::tuple<std::string, std::string, std::string, std::string>> refused = {
      {"1", "", "", "The head data format is wrong"},
      {"", "12  34", "", "Part of the data is wrong"},
      {"", "", "0G", "The end data format is wrong"},
  };
  for (const auto& [head, data, check, message] : refused) {
    const PassThroughFrame frame = BuildPassThrough(head, data, check);
    EXPECT_FALSE(frame.ok);
    EXPECT_EQ(frame.message, message);
  }
}

// The length byte counts the bytes after it: 255 at most, never wrapped.
TEST(DebugAssistant, LengthLimit) {
  const auto bytes = [](int n) {
    std::string data = "00";
    for (int k = 1; k < n; ++k) data += " 00";
    return data;
  };
  // 254 data bytes plus the fixed 00 make exactly 255, the largest count one byte can hold.
  const PassThroughFrame longest = BuildPassThrough("", bytes(254), "");
  ASSERT_TRUE(longest.ok);
  EXPECT_EQ(longest.bytes[1], 255);
  // 255 data bytes would wrap the length to 0. 330 is the most that still passes the text limit (8
  // + 3 * 330 = 998 characters, below 1001), so both cases reach the check on the byte count.
  for (int n : {255, 330}) {
    EXPECT_EQ(BuildPassThrough("", bytes(n), "").message, "Data length is too large") << n;
  }
}

// The log keeps the newest kMaxLines lines; each reply hands back its line.
TEST(DebugAssistant, ReceiveLogKeepsTheNewestLines) {
  ReceiveLog log;
  EXPECT_EQ(log.OnReply({0x4B, 0x01, 0x00}, "first"), "[first] <- 00 ");
  // With the stamped line this makes kMaxLines + 1 additions, so the last one pushes "first" out.
  for (std::size_t k = 0; k < ReceiveLog::kMaxLines; ++k) log.OnReply({0x4B, 0x01, 0x01});
  EXPECT_EQ(log.LineCount(), ReceiveLog::kMaxLines);
  EXPECT_EQ(log.Text().find("first"), std::string::npos);
}

TEST(DebugAssistant, ChecksumAndPeriod) {
  EXPECT_EQ(ChecksumOf("11 22 33").text, "00");
  EXPECT_EQ(ChecksumOf("0a ff").text, "F5");
  EXPECT_FALSE(ChecksumOf("1 2").ok);
  EXPECT_EQ(ChecksumOf("12  34").text, "Wrong data format");
  // Both limits are themselves valid: 65536 comes back unchanged, and text that is no number ends
  // at the lower limit.
  const std::vector<std::pair<std::string, std::string>> periods = {
      {"100", "500"}, {"70000", "65536"}, {"abc", "500"}, {"1000", "1000"}, {"65536", "65536"}};
  for (const auto& [period, clamped] : periods) EXPECT_EQ(ClampPeriod(period), clamped);
}

TEST(DebugAssistant, ReceiveLogAndPause) {
  ReceiveLog log;
  EXPECT_EQ(log.PauseButtonText(), "Pause show");
  // The length 3 bounds what is logged, so the trailing 99 stays out of the line.
  log.OnReply({0x4B, 0x03, 0x41, 0x42, 0x43, 0x99});
  EXPECT_EQ(log.Text(), "<- 41 42 43 \r\n");
  log.OnReply({0x4C, 0x01, 0x41});  // not a pass-through reply
  log.OnReply({0x4B, 0x00});        // nothing received
  log.Toggle();
  EXPECT_EQ(log.PauseButtonText(), "Go on");
  // Lines that come during a pause are dropped, not held back: they are still absent after the
  // pause ends.
  log.OnReply({0x4B, 0x01, 0x41});
  log.OnSent(BuildPassThrough("", "41", "").bytes);
  EXPECT_EQ(log.Text(), "<- 41 42 43 \r\n");
  log.Toggle();
  EXPECT_EQ(log.PauseButtonText(), "Pause");
  log.OnSent(BuildPassThrough("01", "02", "").bytes, "10:15:02.000");
  // A poll carries no user bytes, so the log shows nothing between the sent line and the reply.
  log.OnSent(PollFrame(), "10:15:02.100");
  log.OnReply({0x4B, 0x01, 0x44}, "10:15:02.250");
  EXPECT_EQ(log.Text(), "<- 41 42 43 \r\n[10:15:02.000] -> 01 02 \r\n[10:15:02.250] <- 44 \r\n");
  log.Clear();
  EXPECT_EQ(log.Text(), "");
}

TEST(DebugAssistant, SendHistoryWalksBothWays) {
  SendHistory history;
  EXPECT_EQ(history.Older(), "");
  // Three texts remain, with the position just past 03, so the first Older gives 03.
  for (const char* text : {"01", "02", "02", "03"}) history.Add(text);
  EXPECT_EQ(history.Older(), "03");
  EXPECT_EQ(history.Older(), "02");  // the repeated 02 was kept once
  EXPECT_EQ(history.Older(), "01");
  EXPECT_EQ(history.Older(), "01");  // the oldest stays
  EXPECT_EQ(history.Newer(), "02");
  EXPECT_EQ(history.Newer(), "03");
  EXPECT_EQ(history.Newer(), "");  // past the newest: an empty field
  history.Add("04");
  EXPECT_EQ(history.Older(), "04");
  // The four older texts and these sixty make 64; dropping 14 removes 01 to 04 and "0" to "9",
  // which leaves "10" as the oldest.
  for (int i = 0; i < 60; ++i) history.Add(std::to_string(i));
  std::string oldest;
  for (int i = 0; i < 60; ++i) oldest = history.Older();
  EXPECT_EQ(oldest, "10");  // only the last 50 are kept
}

// Each tick sends one frame: the user's send first (refused ones are said
// and send nothing), else a due auto-send (refused ones silently poll),
// else a poll.
TEST(DebugAssistant, SendOrder) {
  const Bytes user = {0x4B, 0x02, 0x00, 0x0A, 0x57};
  const DebugSender::Fields good{"", "0a", ""};
  const DebugSender::Fields bad{"", "0", ""};
  DebugSender sender;
  EXPECT_EQ(sender.Tick(good).frame, PollFrame());

  sender.AutoSendDue();  // auto-send is off
  EXPECT_EQ(sender.Tick(good).frame, PollFrame());
  EXPECT_EQ(sender.StartAutoSend("100"), "500");
  // Both requests are pending at once. The user's goes first and the auto-send keeps its turn for
  // the next tick, after which polling resumes.
  sender.AutoSendDue();
  sender.AskSend();
  const DebugSender::Step asked = sender.Tick(good);
  EXPECT_EQ(asked.frame, user);
  EXPECT_TRUE(asked.asked);
  const DebugSender::Step due = sender.Tick(good);
  EXPECT_EQ(due.frame, user);
  EXPECT_FALSE(due.asked);
  EXPECT_EQ(sender.Tick(good).frame, PollFrame());

  // A due auto-send is used up even when its fields are refused, so it is not tried again later.
  sender.AutoSendDue();
  EXPECT_EQ(sender.Tick(bad).frame, PollFrame());
  sender.AskSend();
  const DebugSender::Step refused = sender.Tick(bad);
  EXPECT_TRUE(refused.frame.empty());
  EXPECT_EQ(refused.refusal, "Part of the data is wrong");
  EXPECT_EQ(sender.History().Older(), "0a");  // only frames sent are remembered

  // Stopping also withdraws an auto-send that is already due, hence the poll.
  sender.AutoSendDue();
  sender.StopAutoSend();
  EXPECT_EQ(sender.Tick(good).frame, PollFrame());
  // Restart must drop a send that was asked for but not yet made, along with the log.
  sender.AskSend();
  sender.Log().OnReply({0x4B, 0x01, 0x01});
  sender.Restart();
  EXPECT_EQ(sender.Tick(good).frame, PollFrame());
  EXPECT_EQ(sender.Log().LineCount(), 0u);
  EXPECT_FALSE(sender.AutoSending());
}

TEST(DebugAssistant, PassThroughAgainstTheSimulatedGateway) {
  sim::SimulatedGateway gateway;
  std::string error;
  ASSERT_TRUE(gateway.Start(&error)) << error;
  Link link;
  ASSERT_EQ(OpenPort(link, gateway.DevicePath()), kResultOk);
  ReceiveLog log;
  std::string message;
  log.OnReply(ExchangePassThrough(link, BuildPassThrough("01 02", "03", "").bytes, &message));
  log.OnReply(ExchangePassThrough(link, PollFrame(), &message));
  // One line in total means that just one of the two replies carried data.
  EXPECT_EQ(log.Text(), "<- 01 02 03 \r\n");
  EXPECT_TRUE(message.empty());
  link.Close();
  // On a closed link the exchange gives an empty reply and puts the reason in message.
  EXPECT_TRUE(ExchangePassThrough(link, PollFrame(), &message).empty());
  EXPECT_EQ(message, "Failed writting serial port");
}

}  // namespace
}  // namespace jqx
