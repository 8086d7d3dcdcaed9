// The real serial transport against the simulated gateway on a
// pseudo-terminal, with the gateway misbehaving on request.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "link/image.h"
#include "link/protocol.h"
#include "link/transfer_procedure.h"
#include "link/verify.h"
#include "model/command.h"
#include "model/item.h"
#include "model/node.h"
#include "model/result_codes.h"
#include "sim/gateway_server.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/model_fixture.h"
#include "tests/support/unprivileged.h"

namespace jqx {
namespace {

using Clock = std::chrono::steady_clock;

class GatewayTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    std::string error;
    ASSERT_TRUE(gateway.Start(&error)) << error;
    port = gateway.DevicePath();
  }
  void Load(const std::string& example) {
    ASSERT_EQ(product.Load(std::string(JQX_EXAMPLES_DIR) + "/" + example), 1);
  }
  sim::Bytes GatewayFieldbus() {
    std::lock_guard<std::mutex> lock(gateway.Lock());
    return gateway.State().fieldbus;
  }
  void Faults(const sim::Faults& faults) { gateway.SetFaults(faults); }

  sim::SimulatedGateway gateway;
  std::string port;
};

TEST_F(GatewayTest, EveryExampleComesBackUnchanged) {
  for (const char* example :
       {"point-to-point.xml", "multi-drop.xml", "advanced.xml", "version1.xml"}) {
    Load(example);
    const TransferOutcome down = RunDownload(product, port);
    ASSERT_EQ(down.messages.back(), kDownloadSucceeded) << example;
    TransferOutcome up = RunUpload(port);
    ASSERT_NE(up.uploaded, nullptr) << up.messages.back();
    EXPECT_EQ(up.messages.back(), kUploadSucceeded);
    EXPECT_EQ(CompareWithGateway(product, *up.uploaded), std::vector<std::string>{}) << example;
  }
  EXPECT_EQ(GatewayFieldbus(), (sim::Bytes{0, 5, 0, 0, 0, 1, 0, 1, 3, 1}));
}

// Progress of both directions: one total, counted up to it, never back.
TEST_F(GatewayTest, ProgressReachesItsTotal) {
  Load("advanced.xml");
  for (bool download : {true, false}) {
    std::vector<std::pair<int, int>> steps;
    TransferEvents events;
    events.progress = [&steps](int done, int total) { steps.emplace_back(done, total); };
    const TransferStatus status =
        download ? RunDownload(product, port, events).status : RunUpload(port, events).status;
    ASSERT_EQ(status, TransferStatus::kCompleted) << download;
    ASSERT_FALSE(steps.empty());
    for (std::size_t k = 0; k < steps.size(); ++k) {
      EXPECT_EQ(steps[k].first, static_cast<int>(k) + 1) << download;
      EXPECT_EQ(steps[k].second, steps.back().second) << download;
    }
    EXPECT_EQ(steps.back().first, steps.back().second) << download;
  }
}

// The examples of the configuration image, as the gateway receives them.
TEST_F(GatewayTest, ImageBytesAtTheGateway) {
  CVelaNode* node = hart().AddNode();
  for (int entries : {3, 2}) {
    CVelaCommand* command = node->AddHartCommand(entries);
    command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
    for (int k = 0; k < entries; ++k) {
      ByteEntry entry(*command->GetItem(kPosFirstByteEntry + k));
      entry.SetSwap(1);
      entry.SetOffset("5");
      entry.SetLength("2");
      entry.SetAddress("300");
    }
    ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount(std::to_string(entries));
  }
  ASSERT_EQ(RunDownload(product, port).messages.back(), kDownloadSucceeded);
  std::lock_guard<std::mutex> lock(gateway.Lock());
  const sim::GatewayState& state = gateway.State();
  EXPECT_EQ(state.fieldbus, (sim::Bytes{0, 5, 0, 0, 0, 1, 0, 1, 3, 1}));
  EXPECT_EQ(state.hart, (sim::Bytes{0, 0, 1, 1, 0, 1, 0, 3, 0, 2}));
  ASSERT_EQ(state.records.size(), 2u);
  EXPECT_EQ(sim::Bytes(state.records[0].begin() + 11, state.records[0].end()),
            (sim::Bytes{1, 0x00, 0x04}));
  EXPECT_EQ(sim::Bytes(state.records[1].begin() + 11, state.records[1].end()),
            (sim::Bytes{1, 0x00, 0x11}));
  EXPECT_EQ(sim::Bytes(state.area.begin(), state.area.begin() + 9),
            (sim::Bytes{0, 0, 0, 0x16, 3, 0xC5, 0x02, 0x2C, 0x01}));
  EXPECT_EQ(state.area[17], 2);
  EXPECT_EQ(sim::Bytes(state.area.begin() + 18, state.area.begin() + 22),
            (sim::Bytes{0xC5, 0x02, 0x2C, 0x01}));
}

// One advanced record in 256 has 0 for its checksum byte, which a basic
// record (without a checksum) also shows; it must still come back advanced.
TEST_F(GatewayTest, AdvancedRecordWithAZeroChecksumComesBackAdvanced) {
  CVelaNode* node = hart().AddNode();
  CVelaCommand* command = node->AddHartCommand(0);
  command->GetItem(kPosConfigMode)->CurrentVal = "Advanced";
  for (int k = 0; k < 2; ++k) {
    ByteEntry entry(*command->GetItem(kPosFirstByteEntry + k));
    entry.SetInUse(1);
    entry.SetOffset(std::to_string(k));
    entry.SetLength("1");
    entry.SetAddress(std::to_string(40 + k));
  }
  ByteEntry(*command->GetItem(kPosFirstByteEntry)).SetEnableCount("2");
  // The HART number that makes the gateway's reply to the record sum to 0.
  for (int number = 0; number < 256; ++number) {
    command->SetHartNumber(number);
    const Bytes frame = EncodeAdvancedRecord(*command, 0, 0, kFirstBlockAddress);
    if (MakeFrame(kFrameReadCommand, Bytes(frame.begin() + 2, frame.end() - 1)).back() == 0) break;
  }
  node->AddHartCommand(1);  // a basic record after it reads as basic
  ASSERT_EQ(RunDownload(product, port).status, TransferStatus::kCompleted);
  const TransferOutcome up = RunUpload(port);
  ASSERT_NE(up.uploaded, nullptr) << up.messages.back();
  EXPECT_EQ(CompareWithGateway(product, *up.uploaded), std::vector<std::string>{});
  const CVelaNode* back = up.uploaded->Hartbus().GetP2PNode(0);
  EXPECT_TRUE(back->GetCommand(0)->IsAdvanced());
  EXPECT_EQ(back->GetCommand(0)->ByteEntryCount(), 2);
  EXPECT_FALSE(back->GetCommand(1)->IsAdvanced());
}

TEST_F(GatewayTest, VerifyNamesEachDifference) {
  Load("advanced.xml");
  ASSERT_EQ(RunDownload(product, port).result, kResultOk);
  CVelaCommand* command = hart().GetMultiNode(0)->GetCommand(0);
  command->GetItem(kPosReceiveBytes)->CurrentVal = "9";
  ByteEntry(*hart().GetMultiNode(0)->GetCommand(1)->GetItem(kPosFirstByteEntry)).SetAddress("7");
  const TransferOutcome up = RunUpload(port);
  ASSERT_NE(up.uploaded, nullptr);
  EXPECT_EQ(CompareWithGateway(product, *up.uploaded),
            (std::vector<std::string>{
                "Node(1) command 1: Receiving data length (BYTE): ours 9, the gateway's 22",
                "Node(1) command 2: Byte entry 1: ours offset 5, length 4, address 7, swapped, "
                "the gateway's offset 5, length 4, address 100, swapped"}));
}

TEST_F(GatewayTest, FailedUploadLeavesTheOpenConfigurationAlone) {
  Load("advanced.xml");
  ASSERT_EQ(RunDownload(product, port).result, kResultOk);
  const std::string before = test::WithoutDateTime(product.SaveToString());
  // Requests of an upload: identify, fieldbus, HART block, then each record
  // (with the two reads of an advanced record's block). A wrong checksum in
  // any reply after the identification fails the upload.
  const int earlier = gateway.RequestsSeen();
  ASSERT_NE(RunUpload(port).uploaded, nullptr);
  const int requests = gateway.RequestsSeen() - earlier;
  ASSERT_GE(requests, 7);
  for (int request = 1; request < requests; ++request) {
    sim::Faults faults;
    faults.badChecksumAt = request;
    Faults(faults);
    const TransferOutcome up = RunUpload(port);
    EXPECT_EQ(up.result, kResultUploadCheckError) << request;
    EXPECT_EQ(up.uploaded, nullptr);
    EXPECT_EQ(up.messages, std::vector<std::string>{"Data upload check error"});
  }
  EXPECT_EQ(test::WithoutDateTime(product.SaveToString()), before);
}

TEST_F(GatewayTest, UnacknowledgedRecordEndsTheDownload) {
  Load("multi-drop.xml");
  struct Case {
    sim::Faults faults;
    int result;
    std::string message;
  };
  sim::Faults silent;
  silent.silentFrom = 6;  // control, identify, two blocks, records 0 and 1, then nothing
  sim::Faults wrongAck;
  wrongAck.wrongAckAt = 5;
  for (const Case& c : {Case{silent, kResultReadPortFailed, "Failed reading serial port"},
                        Case{wrongAck, kResultUploadCheckError, "Data upload check error"}}) {
    Faults(c.faults);
    const TransferOutcome down = RunDownload(product, port);
    EXPECT_EQ(down.result, c.result);
    EXPECT_EQ(down.messages, std::vector<std::string>{c.message});
  }
}

TEST_F(GatewayTest, GatewayThatGoesAwayFailsQuickly) {
  Load("multi-drop.xml");
  sim::Faults faults;
  faults.closeAt = 5;
  Faults(faults);
  const auto start = Clock::now();
  const TransferOutcome down = RunDownload(product, port);
  EXPECT_EQ(down.result, kResultReadPortFailed);
  // Only a hang would take this long; how fast it fails is not measured here.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(60));
}

// A reply whose first byte comes later than the gateway's 50 ms (a loaded
// machine, a USB adapter) is read within the allowance; one later still,
// or whose bytes come too far apart, fails the exchange. Whatever arrives
// after an exchange gave up is never taken for the next one's reply.
TEST_F(GatewayTest, LateAndSlowReplies) {
  struct Case {
    const char* what;
    sim::Faults faults;
    int result;
    bool open;
  };
  const Case cases[] = {
      {"first byte within the allowance", {.delayAt = 0, .delayMs = 250}, kResultOk, true},
      {"first byte beyond the allowance",
       {.delayAt = 0, .delayMs = 800},
       kResultReadPortFailed,
       false},
      {"bytes 10 ms apart", {.byteGapMs = 10}, kResultOk, true},
      {"bytes 260 ms apart", {.byteGapMs = 260}, kResultUploadCheckError, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Link link;
    ASSERT_EQ(OpenPort(link, port), kResultOk);
    Faults(c.faults);
    EXPECT_EQ(SendAcked(link, MakeFrame(kFrameClearBusState, {0})), c.result);
    EXPECT_EQ(link.IsOpen(), c.open);
    // The gateway has finished its reply, late or not.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (gateway.RepliesSent() < 1 && Clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(gateway.RepliesSent(), 1);
    Faults({});
    if (!link.IsOpen()) {
      ASSERT_EQ(OpenPort(link, port), kResultOk);
    }
    IdentifyReply identity;
    EXPECT_EQ(Identify(link, identity), kResultOk);
    EXPECT_EQ(identity.deviceType, 9);
  }
  EXPECT_EQ(ReplyAllowanceMs(), kDefaultReplyAllowanceMs);
}

// What answers instead of the gateway is said as what it is: a serial
// server's text line, or a reply whose bytes come too far apart; only a
// whole Identify reply of another device is "Device's type not match".
TEST_F(GatewayTest, WhatAnswersInsteadOfTheGatewayIsSaidAsWhatItIs) {
  const struct {
    sim::Faults faults;
    std::string message;
  } cases[] = {
      {{.text = "Port already in use\r\n"},
       std::string(kAnsweredWithText) + "'Port already in use'"},
      {{.byteGapMs = 350}, std::string(kIncompleteReply) + "01"},
  };
  for (const auto& c : cases) {
    Faults(c.faults);
    const TransferOutcome up = RunUpload(port);
    EXPECT_EQ(up.status, TransferStatus::kNotStarted);
    EXPECT_EQ(up.messages, std::vector<std::string>{c.message});
  }
}

// The late last byte of one exchange's reply is read off before the next
// request goes out, not taken for its reply.
TEST_F(GatewayTest, ALateTailIsReadOffBeforeTheNextRequest) {
  Link link;
  ASSERT_EQ(OpenPort(link, port), kResultOk);
  Faults({.lateTailAt = 0, .lateTailMs = 430});
  EXPECT_NE(SendAcked(link, MakeFrame(kFrameClearBusState, {0})), kResultOk);
  ASSERT_TRUE(link.IsOpen());
  IdentifyReply identity;
  EXPECT_EQ(Identify(link, identity), kResultOk);
  EXPECT_TRUE(identity.wellFormed);
  EXPECT_EQ(identity.deviceType, 9);
}

TEST_F(GatewayTest, EveryByteValueCrossesTheLine) {
  Link link;
  ASSERT_EQ(OpenPort(link, port), kResultOk);
  Bytes data(256);
  for (int i = 0; i < 256; ++i) data[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  ASSERT_EQ(WriteMemoryChunked(link, kFrameWriteMemory, ChunkLayout::kWithoutCount, 3000, data),
            kResultOk);
  Bytes back;
  for (int offset = 0; offset < 256; offset += 64) {
    const int address = 3000 + offset;
    ASSERT_EQ(WriteFrame(link, MakeFrame(kFrameReadMemory,
                                         {0, static_cast<std::uint8_t>(address >> 8),
                                          static_cast<std::uint8_t>(address & 0xFF), 0x40})),
              0);
    const Bytes reply = ReadAvailable(link, 100);
    ASSERT_EQ(reply.size(), 69u);
    ASSERT_TRUE(FrameChecksumOk(reply, reply.size()));
    back.insert(back.end(), reply.begin() + 4, reply.end() - 1);
  }
  EXPECT_EQ(back, data);
}

TEST_F(GatewayTest, PortErrors) {
  Link first;
  ASSERT_EQ(OpenPort(first, port), kResultOk);
  Link second;
  std::string why;
  EXPECT_EQ(OpenPort(second, port, &why), kResultOpenPortFailed);
  EXPECT_EQ(why, "busy, held by another program");
  EXPECT_EQ(OpenPort(second, "/dev/no-such-port", &why), kResultOpenPortFailed);
  EXPECT_EQ(OpenFailureMessage(why), "Failed openning serial port: no such device");
  EXPECT_EQ(OpenPort(second, "/dev/null", &why), kResultOpenPortFailed);
  EXPECT_EQ(why, "not a serial device");
  // A user outside the device's group is told which group that is (a
  // pseudo-terminal's: "tty", or "root" where devpts gives no group).
  if (test::RunningAsRoot()) {
    const std::string refused = test::AsUnprivilegedUser([&] {
      Link mine;
      std::string cause;
      OpenPort(mine, port, &cause);
      return cause;
    });
    struct stat device {};
    ASSERT_EQ(stat(port.c_str(), &device), 0);
    EXPECT_EQ(refused, std::string("permission denied; the user needs access to the serial "
                                   "devices (the ") +
                           getgrgid(device.st_gid)->gr_name + " group)");
  }
  const TransferOutcome down = RunDownload(product, port);
  EXPECT_EQ(down.status, TransferStatus::kNotStarted);
  EXPECT_EQ(down.messages,
            std::vector<std::string>{"Failed openning serial port: busy, held by another program"});
}

TEST_F(GatewayTest, WrongDeviceTypeAndSilence) {
  {
    std::lock_guard<std::mutex> lock(gateway.Lock());
    gateway.State().identity.deviceType = 8;
  }
  TransferOutcome down = RunDownload(product, port);
  EXPECT_EQ(down.status, TransferStatus::kNotStarted);
  EXPECT_EQ(down.messages, std::vector<std::string>{"Device's type not match"});
  EXPECT_EQ(gateway.RequestsSeen(), 2);  // the opening control frame and Identify
  sim::Faults faults;
  faults.silentFrom = 0;
  Faults(faults);
  down = RunDownload(product, port);
  EXPECT_EQ(down.result, kResultReadPortFailed);
  EXPECT_EQ(down.messages, std::vector<std::string>{"Failed reading serial port"});
}

TEST_F(GatewayTest, AdoptedUploadReplacesTheConfiguration) {
  Load("multi-drop.xml");
  ASSERT_EQ(RunDownload(product, port).result, kResultOk);
  CProductZP480 open;
  open.Initialise();
  open.SetFormatFlag(1);
  TransferOutcome up = RunUpload(port);
  ASSERT_NE(up.uploaded, nullptr);
  AdoptUpload(open, *up.uploaded);
  EXPECT_EQ(open.FormatFlag(), 0);
  ASSERT_EQ(open.Hartbus().MultiNodes().size(), 3u);
  EXPECT_EQ(open.Hartbus().MultiNodes()[2]->GetName(), "Node(3)");
  EXPECT_EQ(open.Hartbus().MultiNodes()[2]->GetCommand(2)->GetName(), "Command ID6");
  EXPECT_EQ(open.Fieldbus().GetMode(), kModeUserConfig);
}

}  // namespace
}  // namespace jqx
