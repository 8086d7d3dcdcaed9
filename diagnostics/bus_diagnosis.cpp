/*
 * Asks the gateway for its HART channel state and for the outcome of each configured command, and
 * turns the replies into list rows. Each exchange writes a frame, reads a reply and checks its
 * code and checksum before any value is used; a failure comes back as a message with ok false.
 * Reading command states is split so that only ReadCommandStatesReply needs the link and only
 * DecodeCommandStates needs the node. The outcomes it leaves feed ReadCounts, which keeps totals
 * over repeated reads.
 */
#include "diagnostics/bus_diagnosis.h"

#include "link/protocol.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/node.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

constexpr std::size_t kStateReply = 7;
constexpr std::size_t kCommandStatesReply = 150;

DiagnosisResult Failed(const std::string& message) {
  DiagnosisResult result;
  result.message = message;
  return result;
}

}  // namespace

std::string StateMachineText(int state) {
  switch (state) {
    case 0:
      return "FREE";
    case 1:
      return "SENDING";
    case 2:
      return "WAITACK";
    default:
      return "RECEIVING";
  }
}

std::string CommandStateText(int state) {
  switch (state) {
    case 0:
      return "Not excute yet";
    case 1:
      return "Response correct";
    case 2:
      return "Check failed";
    case 3:
      return "No response";
    case 4:
      return "Wrong protocal";
    default:
      return "No connection";
  }
}

bool CommandStateFails(int state) {
  // State 4 has an error text of its own but is not counted as a failure; unknown values are.
  return state != 0 && state != 1 && state != 4;
}

std::vector<ListRow> ListNodeCommands(const CVelaNode& node) {
  std::vector<ListRow> rows;
  for (const CVelaCommand* command : node.Commands()) {
    // The value stays empty, and kListedOnly stands where a read row carries its HART number.
    rows.push_back({ToText(command->HartNumber()), "", kListedOnly});
  }
  return rows;
}

DiagnosisResult ReadChannelState(Link& link) {
  if (WriteFrame(link, MakeFrame(kFrameReadBusState, {0})) != kResultOk) {
    return Failed(WithLostCause("Failed sending request to Channel", link));
  }
  Bytes reply;
  if (ReadReply(link, reply, kStateReply) != kResultOk)
    return Failed(WithLostCause("Failed reading HART Channel0", link));
  // The checksum in byte 6 covers the six bytes before it.
  if (reply[0] != kFrameReadBusState || Sum8(reply.data(), 6) != reply[6]) {
    return Failed("Read and check HART Channnel0 failed");
  }
  DiagnosisResult result;
  result.ok = true;
  result.rows = {{"System State machine", StateMachineText(reply[2]), 0},
                 {"Request times", ToText(reply[3]), 0},
                 {"Response times", ToText(reply[4]), 0},
                 {"Error times", ToText(reply[5]), 0}};
  return result;
}

DiagnosisResult ReadCommandStatesReply(Link& link, Bytes& reply) {
  if (WriteFrame(link, MakeFrame(kFrameReadCommandStates, {0})) != kResultOk) {
    return Failed(WithLostCause(kWritePortFailed, link));
  }
  // Only the exchange is judged here; the reply's contents are checked in DecodeCommandStates.
  if (ReadReply(link, reply, kCommandStatesReply) != kResultOk) {
    return Failed(WithLostCause("Failed reading the information of HART bus", link));
  }
  DiagnosisResult result;
  result.ok = true;
  return result;
}

DiagnosisResult DecodeCommandStates(const Bytes& reply, const CVelaNode& node) {
  const std::size_t length = reply.size() > 1 ? reply[1] : 0;
  // Byte 1 counts the states, which start at byte 2 with the checksum right behind them. For 3
  // states that is byte 5, so at least 6 bytes are needed. The size tests come first because they
  // guard the indexing after them.
  if (reply.empty() || reply[0] != kFrameReadCommandStates || length + 2 >= reply.size() ||
      Sum8(reply.data(), length + 2) != reply[length + 2]) {
    return Failed("Read and check the HART informattion error");
  }
  DiagnosisResult result;
  result.ok = true;
  for (std::size_t i = 0; i < length; ++i) {
    // A state's position in the reply is the command index. Positions the node has no command for
    // give no row and no outcome.
    const CVelaCommand* command = CommandWithIndex(node, static_cast<int>(i));
    if (!command) continue;
    const int state = reply[i + 2];
    result.rows.push_back(
        {CommandName(command->HartNumber()), CommandStateText(state), command->HartNumber()});
    result.anyFailed = result.anyFailed || CommandStateFails(state);
    // The pointer is the node's own command, so it must not be dereferenced after that command is
    // gone.
    result.outcomes.emplace_back(command, CommandStateFails(state));
  }
  return result;
}

DiagnosisResult ReadCommandStates(Link& link, const CVelaNode& node) {
  Bytes reply;
  DiagnosisResult read = ReadCommandStatesReply(link, reply);
  return read.ok ? DecodeCommandStates(reply, node) : read;
}

DiagnosisResult ResetBus(Link& link) {
  // The state is read again only once the clear is acknowledged, so the rows show the channel
  // after the reset.
  if (SendAcked(link, MakeFrame(kFrameClearBusState, {0})) != kResultOk) {
    return Failed("Clear HART bus's system state error");
  }
  return ReadChannelState(link);
}

bool CommandDataAvailable(int hartNumber) {
  return (hartNumber >= 0 && hartNumber <= 3) || hartNumber == 6 ||
         (hartNumber >= 11 && hartNumber <= 19);
}

const CVelaCommand* CommandWithIndex(const CVelaNode& node, int index) {
  for (const CVelaCommand* command : node.Commands()) {
    // If two commands shared an index, the first in the node's order would be taken.
    if (command->CommandIndex() == index) return command;
  }
  return nullptr;
}

void ReadCounts::Note(const DiagnosisResult& result) {
  // A failed exchange or a refused reply has no outcomes, so it changes no count.
  for (const auto& [command, failed] : result.outcomes) {
    // A command seen for the first time starts from zero for both counts.
    Counts& counts = counts_[command];
    ++(failed ? counts.failed : counts.good);
  }
}

ReadCounts::Counts ReadCounts::For(const CVelaCommand* command) const {
  // Uses find because operator[] would insert an entry and can't be called on a const map; a
  // command never noted reads as zero for both.
  const auto found = counts_.find(command);
  return found == counts_.end() ? Counts{} : found->second;
}

}  // namespace jqx
