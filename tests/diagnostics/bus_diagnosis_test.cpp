/*
 * Checks the bus diagnosis calls against gateway replies prepared in advance, with no hardware. A
 * test puts a list of replies behind a Link, runs a diagnosis call and compares the rows or the
 * message it returns. A call that makes two exchanges needs both replies in one list, in the order
 * they are read. The command state test also feeds its results into ReadCounts, which adds up over
 * several reads.
 */
#include <gtest/gtest.h>

#include "diagnostics/bus_diagnosis.h"
#include "link/protocol.h"
#include "model/command.h"
#include "model/node.h"
#include "tests/support/canned_transport.h"
#include "tests/support/model_fixture.h"

namespace jqx {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows Texts(const std::vector<ListRow>& rows) {
  Rows texts;
  for (const ListRow& row : rows) texts.emplace_back(row.item, row.value);
  return texts;
}

// Puts a gateway answering with replies behind link.
void Canned(Link& link, std::vector<Bytes> replies) {
  link.Attach(std::make_unique<test::CannedTransport>(std::move(replies), nullptr));
}

TEST(BusDiagnosis, StateTexts) {
  EXPECT_EQ(StateMachineText(0), "FREE");
  EXPECT_EQ(StateMachineText(7), "RECEIVING");
  const std::vector<std::pair<int, std::string>> states = {
      {0, "Not excute yet"}, {1, "Response correct"}, {2, "Check failed"},
      {3, "No response"},    {4, "Wrong protocal"},   {9, "No connection"}};
  for (const auto& [state, text] : states) EXPECT_EQ(CommandStateText(state), text);
  // State 4 is neither a failure nor a state with data: CommandStateFails and CommandDataAvailable
  // both answer false for it.
  EXPECT_FALSE(CommandStateFails(4));
  EXPECT_TRUE(CommandStateFails(9));
  EXPECT_TRUE(CommandDataAvailable(11));
  EXPECT_FALSE(CommandDataAvailable(4));
  EXPECT_FALSE(CommandDataAvailable(20));
}

TEST(BusDiagnosis, ChannelStateAndReset) {
  Link link;
  Canned(link, {MakeFrame(kFrameReadBusState, {2, 10, 9, 1})});
  DiagnosisResult result = ReadChannelState(link);
  EXPECT_EQ(Texts(result.rows), (Rows{{"System State machine", "WAITACK"},
                                      {"Request times", "10"},
                                      {"Response times", "9"},
                                      {"Error times", "1"}}));
  Bytes bad = MakeFrame(kFrameReadBusState, {2, 10, 9, 1});
  // The last byte of a frame is its check byte, so flipping one bit there fails the check while
  // the data stay whole.
  bad.back() ^= 1;
  Canned(link, {bad});
  result = ReadChannelState(link);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.message, "Read and check HART Channnel0 failed");
  // With no reply queued the first call gets as far as reading. The second call, on the same link,
  // already fails at sending.
  Canned(link, {});
  EXPECT_EQ(ReadChannelState(link).message, "Failed reading HART Channel0");
  EXPECT_EQ(ReadChannelState(link).message, "Failed sending request to Channel");
  // ResetBus makes two exchanges, the acknowledged clear and then a state read, and its rows come
  // from the read.
  Canned(link, {AckFor(kFrameClearBusState), MakeFrame(kFrameReadBusState, {0, 0, 0, 0})});
  EXPECT_EQ(ResetBus(link).rows[0].value, "FREE");
  Canned(link, {{0x45, 0x01, 0x45}});
  EXPECT_EQ(ResetBus(link).message, "Clear HART bus's system state error");
}

class CommandStatesTest : public test::ModelTest {};

TEST_F(CommandStatesTest, RowsInIndexOrderAndNodeImage) {
  CVelaNode* node = hart().AddNode();
  CVelaCommand* first = node->AddHartCommand(1);
  CVelaCommand* second = node->AddHartCommand(3);
  EXPECT_EQ(ListNodeCommands(*node)[1].item, "3");
  EXPECT_EQ(ListNodeCommands(*node)[1].data, kListedOnly);
  first->SetCommandIndex(0);
  second->SetCommandIndex(2);
  // A command finds its state byte by its command index, not by its place in the node: index 0
  // takes the 1 and index 2 takes the 2, so the 4 at index 1 is passed over.
  const Bytes reply = MakeFrame(kFrameReadCommandStates, {1, 4, 2});
  Link link;
  Canned(link, {reply});
  DiagnosisResult result = ReadCommandStates(link, *node);
  EXPECT_EQ(Texts(result.rows),
            (Rows{{"Command ID1", "Response correct"}, {"Command ID3", "Check failed"}}));
  EXPECT_EQ(result.rows[1].data, 3);
  EXPECT_TRUE(result.anyFailed);
  ReadCounts counts;
  counts.Note(result);
  // At index 1 the same reply gives the second command state 4, which does not count as failed, so
  // its totals end at one failed and one good.
  second->SetCommandIndex(1);
  Canned(link, {reply});
  result = ReadCommandStates(link, *node);
  counts.Note(result);
  // Each read of the states counts once per listed command.
  EXPECT_EQ(counts.For(first).good, 2);
  EXPECT_EQ(counts.For(first).failed, 0);
  EXPECT_EQ(counts.For(second).good, 1);
  EXPECT_EQ(counts.For(second).failed, 1);
  EXPECT_EQ(Texts(result.rows),
            (Rows{{"Command ID1", "Response correct"}, {"Command ID3", "Wrong protocal"}}));
  EXPECT_FALSE(result.anyFailed);
  Bytes bad = reply;
  bad.back() ^= 1;
  Canned(link, {bad});
  EXPECT_EQ(ReadCommandStates(link, *node).message, "Read and check the HART informattion error");
}

}  // namespace
}  // namespace jqx
