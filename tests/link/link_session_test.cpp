// The link session's worker against simulated gateways on pseudo-terminals:
// jobs in order, progress, cancel and two sessions side by side.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

#include "link/link_session.h"
#include "link/protocol.h"
#include "link/transfer_procedure.h"
#include "link/verify.h"
#include "model/command.h"
#include "model/node.h"
#include "model/product.h"
#include "model/result_codes.h"
#include "sim/gateway_server.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using Clock = std::chrono::steady_clock;

class LinkSessionTest : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    std::string error;
    ASSERT_TRUE(gateway.Start(&error)) << error;
    ASSERT_EQ(product.Load(test::ExamplePath("multi-drop.xml")), 1);
  }

  // Runs a download on the session and waits for its outcome.
  TransferOutcome Download(LinkSession& session, const std::string& port,
                           const TransferEvents& events = {}) {
    std::promise<TransferOutcome> done;
    session.Post([&](Link& link) { done.set_value(RunDownload(product, link, port, events)); });
    return done.get_future().get();
  }

  sim::SimulatedGateway gateway;
};

TEST_F(LinkSessionTest, JobsRunInOrderOffTheCallersThread) {
  LinkSession session;
  std::vector<int> order;
  std::thread::id worker;
  for (int k = 0; k < 3; ++k) {
    session.Post([&order, &worker, k](Link&) {
      order.push_back(k);
      worker = std::this_thread::get_id();
    });
  }
  session.WaitUntilIdle();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
  EXPECT_NE(worker, std::this_thread::get_id());
  EXPECT_FALSE(session.Busy());
}

TEST_F(LinkSessionTest, PeriodicTicksAreSkippedWhileBusy) {
  LinkSession session;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  session.Post([released](Link&) { released.wait(); });
  int ran = 0;
  EXPECT_FALSE(session.PostPeriodic([&ran](Link&) { ++ran; }));
  release.set_value();
  session.WaitUntilIdle();
  EXPECT_TRUE(session.PostPeriodic([&ran](Link&) { ++ran; }));
  session.WaitUntilIdle();
  EXPECT_EQ(ran, 1);
}

// A tool that closes interrupts what runs and queues its goodbye; Finish
// lets the goodbye go out on the open port before the worker ends.
TEST_F(LinkSessionTest, FinishRunsTheQueuedGoodbyeOnTheOpenPort) {
  LinkSession session;
  std::promise<void> started;
  session.Post([&](Link& link) {
    ASSERT_EQ(OpenPort(link, gateway.DevicePath()), kResultOk);
    started.set_value();
    link.Pause(60000);
  });
  started.get_future().wait();
  session.Interrupt();
  bool portOpen = false;
  session.Post([&portOpen](Link& link) { portOpen = link.IsOpen(); });
  session.Finish();
  EXPECT_TRUE(portOpen);
}

TEST_F(LinkSessionTest, DownloadAndUploadWithProgress) {
  LinkSession session;
  std::vector<int> steps;
  TransferEvents events;
  events.progress = [&steps](int done, int) { steps.push_back(done); };
  const TransferOutcome down = Download(session, gateway.DevicePath(), events);
  ASSERT_EQ(down.status, TransferStatus::kCompleted) << down.messages.back();
  EXPECT_EQ(steps.back(), DownloadRecordCount(product));
  std::promise<TransferOutcome> done;
  session.Post([&](Link& link) { done.set_value(RunUpload(link, gateway.DevicePath())); });
  const TransferOutcome up = done.get_future().get();
  ASSERT_NE(up.uploaded, nullptr);
  EXPECT_EQ(CompareWithGateway(product, *up.uploaded), std::vector<std::string>{});
}

// Cancelled in the middle, a transfer ends at once with its own status, the
// port is closed (another program can open it) and nothing is adopted.
TEST_F(LinkSessionTest, CancelMidDownloadAndMidUpload) {
  LinkSession session;
  ASSERT_EQ(Download(session, gateway.DevicePath()).status, TransferStatus::kCompleted);
  for (bool download : {true, false}) {
    std::atomic<Clock::time_point> cancelledAt{};
    TransferEvents events;
    events.progress = [&session, &cancelledAt](int done, int) {
      if (done == 2) {
        cancelledAt = Clock::now();
        session.Cancel();
      }
    };
    std::promise<TransferOutcome> done;
    session.Post([&](Link& link) {
      done.set_value(download ? RunDownload(product, link, gateway.DevicePath(), events)
                              : RunUpload(link, gateway.DevicePath(), events));
    });
    const TransferOutcome outcome = done.get_future().get();
    const auto took = Clock::now() - cancelledAt.load();
    EXPECT_EQ(outcome.status, TransferStatus::kCancelled) << download;
    EXPECT_EQ(outcome.messages, std::vector<std::string>{kTransferCancelled});
    EXPECT_EQ(outcome.uploaded, nullptr);
    // Only a hang would take this long; how fast it stops is measured by hand.
    EXPECT_LT(took, std::chrono::seconds(10));
    Link other;
    EXPECT_EQ(OpenPort(other, gateway.DevicePath()), kResultOk) << download;
  }
  // The session goes on working after a cancel.
  EXPECT_EQ(Download(session, gateway.DevicePath()).status, TransferStatus::kCompleted);
}

TEST_F(LinkSessionTest, TwoSessionsOnTwoGatewaysAtOnce) {
  sim::SimulatedGateway second;
  std::string error;
  ASSERT_TRUE(second.Start(&error)) << error;
  LinkSession first;
  LinkSession other;
  std::promise<TransferOutcome> a;
  std::promise<TransferOutcome> b;
  first.Post([&](Link& link) { a.set_value(RunDownload(product, link, gateway.DevicePath())); });
  other.Post([&](Link& link) { b.set_value(RunDownload(product, link, second.DevicePath())); });
  EXPECT_EQ(a.get_future().get().status, TransferStatus::kCompleted);
  EXPECT_EQ(b.get_future().get().status, TransferStatus::kCompleted);
  for (sim::SimulatedGateway* each : {&gateway, &second}) {
    std::lock_guard<std::mutex> lock(each->Lock());
    EXPECT_EQ(each->State().records.size(), 7u);
  }
}

}  // namespace
}  // namespace jqx
