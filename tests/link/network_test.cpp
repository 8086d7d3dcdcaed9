// Gateways behind a real serial device server: Debian's ser2net relaying
// the simulated gateway's pseudo-terminal, raw and with RFC 2217.
#include <gtest/gtest.h>
#include <unistd.h>

#include "diagnostics/bus_diagnosis.h"
#include "link/memory_grid.h"
#include "link/transfer_procedure.h"
#include "link/verify.h"
#include "model/result_codes.h"
#include "sim/gateway_server.h"
#include "tests/support/model_fixture.h"
#include "tests/support/serial_server.h"

namespace jqx {
namespace {

class SerialServerTest : public test::ModelTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    std::string error;
    ASSERT_TRUE(gateway.Start(&error)) << error;
    ASSERT_TRUE(server.Start(gateway.DevicePath(), GetParam(), &error)) << error;
    ASSERT_EQ(product.Load(std::string(JQX_EXAMPLES_DIR) + "/multi-drop.xml"), 1);
  }

  sim::SimulatedGateway gateway;
  test::SerialServer server;
};

// Download, upload and verify, the memory monitor and the diagnosis, end to
// end through the server.
TEST_P(SerialServerTest, EveryLinkUserWorksThroughTheServer) {
  const std::string& port = server.Port();
  const TransferOutcome down = RunDownload(product, port);
  ASSERT_EQ(down.status, TransferStatus::kCompleted) << down.messages.back();
  const TransferOutcome up = RunUpload(port);
  ASSERT_NE(up.uploaded, nullptr) << up.messages.back();
  EXPECT_EQ(CompareWithGateway(product, *up.uploaded), std::vector<std::string>{});

  Link link;
  ASSERT_EQ(OpenPort(link, port), 0);
  MemoryGrid grid(MemoryGrid::Area::kInput);
  std::string message;
  EXPECT_EQ(RefreshMemory(link, grid, 0, &message), 0) << message;
  EXPECT_FALSE(grid.Cell(0, 1).empty());
  const DiagnosisResult state = ReadChannelState(link);
  EXPECT_TRUE(state.ok) << state.message;
  EXPECT_FALSE(state.rows.empty());
}

// A server that goes away mid-download ends it with the line's failure; the
// gateway is left as it was told so far and nothing claims success.
TEST_P(SerialServerTest, AServerThatGoesAwayEndsTheTransfer) {
  TransferEvents events;
  events.progress = [this](int done, int) {
    if (done == 2) server.Kill();
  };
  const TransferOutcome down = RunDownload(product, server.Port(), events);
  EXPECT_EQ(down.status, TransferStatus::kFailed);
  EXPECT_NE(down.messages.back().find(": the serial server closed the connection"),
            std::string::npos)
      << down.messages.back();
  // The tools say the same.
  Link link;
  ASSERT_TRUE(server.Start(gateway.DevicePath(), GetParam(), nullptr));
  ASSERT_EQ(OpenPort(link, server.Port()), 0);
  server.Kill();
  const std::string said = ReadChannelState(link).message;
  EXPECT_NE(said.find(": the serial server closed the connection"), std::string::npos) << said;
  const TransferOutcome up = RunUpload(server.Port());
  EXPECT_EQ(up.uploaded, nullptr);
  EXPECT_NE(up.messages.front().find("refused the connection"), std::string::npos)
      << up.messages.front();
}

// A gateway that stops answering behind the server is a missing reply, as
// on a local port.
TEST_P(SerialServerTest, AStalledGatewayIsAMissingReply) {
  gateway.SetFaults({.silentFrom = 3});
  const TransferOutcome down = RunDownload(product, server.Port());
  EXPECT_EQ(down.status, TransferStatus::kFailed);
  EXPECT_EQ(down.result, kResultReadPortFailed);
}

INSTANTIATE_TEST_SUITE_P(RawAndRfc2217, SerialServerTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rfc2217" : "Raw"; });

// A listener that accepts and never speaks: the Telnet server never
// confirms the port settings; a raw one never replies.
TEST(NetworkPort, ServersThatRefuseOrStall) {
  int port = 0;
  const int listener = test::ListenOnLoopback(port);
  ASSERT_GE(listener, 0);
  const std::string where = "127.0.0.1:" + std::to_string(port);

  std::string why;
  Link link;
  EXPECT_NE(OpenPort(link, "rfc2217://" + where, &why), 0);
  EXPECT_EQ(why, "the serial server did not confirm the port settings");
  ASSERT_EQ(OpenPort(link, "tcp://" + where, &why), 0);
  Bytes reply;
  EXPECT_EQ(WriteFrame(link, {0x01, 0x00, 0x01}), 0);
  EXPECT_EQ(ReadReply(link, reply, 6), kResultReadPortFailed);
  close(listener);

  const struct {
    std::string port;
    std::string why;
  } refused[] = {
      {"tcp://127.0.0.1:" + std::to_string(test::FreeTcpPort()), "refused the connection"},
      {"tcp://127.0.0.1", "not a network address"},
      {"rfc2217://[::1]:99999", "not a network address"},
  };
  for (const auto& [port, cause] : refused) {
    EXPECT_EQ(OpenPort(link, port, &why), kResultOpenPortFailed) << port;
    EXPECT_NE(why.find(cause), std::string::npos) << port << ": " << why;
  }
}

}  // namespace
}  // namespace jqx
