// Bus diagnosis without its window: the gateway's HART channel state and
// counters, the outcome of each configured command, and the reset.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "link/link.h"

namespace jqx {

class CVelaNode;
class CVelaCommand;

// One row of the diagnosis list (and of the command IO data list).
struct ListRow {
  std::string item;
  std::string value;
  int data = 0;
};

inline constexpr int kListedOnly = 1000;  // item data of a row only listed, not read

// "FREE", "SENDING", "WAITACK", or "RECEIVING" for any other state.
std::string StateMachineText(int state);
// "Not excute yet", "Response correct", "Check failed", "No response",
// "Wrong protocal", or "No connection" for any other value.
std::string CommandStateText(int state);
bool CommandStateFails(int state);

// A node's commands by number, before their states are read.
std::vector<ListRow> ListNodeCommands(const CVelaNode& node);

// What a read or reset left: the rows to show (empty when the list stays as
// it was) and the message to show when the user started it.
struct DiagnosisResult {
  bool ok = false;
  std::vector<ListRow> rows;
  std::string message;
  // For command states: whether any listed command failed (tree image 2),
  // and each listed command with whether its state counts as a failure.
  bool anyFailed = false;
  std::vector<std::pair<const CVelaCommand*, bool>> outcomes;
};

// How each command's reads went since the diagnosis window opened: the
// command states read as fine or as failed.
class ReadCounts {
 public:
  struct Counts {
    int good = 0;
    int failed = 0;
  };
  void Note(const DiagnosisResult& result);
  Counts For(const CVelaCommand* command) const;
  void Clear() { counts_.clear(); }

 private:
  std::map<const CVelaCommand*, Counts> counts_;
};

DiagnosisResult ReadChannelState(Link& link);
DiagnosisResult ReadCommandStates(Link& link, const CVelaNode& node);
// The same in two steps, so that the exchange can run on the link's worker
// while the node is read on the window's thread only: the reply (ok, or the
// message of the failed exchange), then its rows for the node.
DiagnosisResult ReadCommandStatesReply(Link& link, Bytes& reply);
DiagnosisResult DecodeCommandStates(const Bytes& reply, const CVelaNode& node);
DiagnosisResult ResetBus(Link& link);

// The HART commands whose data the command IO data window can show.
bool CommandDataAvailable(int hartNumber);

// The node's command with that command index; none if absent.
const CVelaCommand* CommandWithIndex(const CVelaNode& node, int index);

}  // namespace jqx
