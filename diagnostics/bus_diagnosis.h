// Bus diagnosis without its window: the gateway's HART channel state and
// counters, the outcome of each configured command, and the reset.
#pragma once

#include <string>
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
  // For command states: whether any listed command failed (tree image 2).
  bool anyFailed = false;
};

DiagnosisResult ReadChannelState(Link& link);
DiagnosisResult ReadCommandStates(Link& link, const CVelaNode& node);
DiagnosisResult ResetBus(Link& link);

// The HART commands whose data the command IO data window can show.
bool CommandDataAvailable(int hartNumber);

// The node's command with that command index; none if absent.
const CVelaCommand* CommandWithIndex(const CVelaNode& node, int index);

}  // namespace jqx
