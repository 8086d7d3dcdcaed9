/*
 * Decides what each tick sends from two one-shot flags, one set by the user and one by the
 * auto-send timer.
 */
#include "tools/debug_sender.h"

#include <utility>

namespace jqx {

// The send history survives a restart.
void DebugSender::Restart() {
  log_ = ReceiveLog();
  sendAsked_ = false;
  autoDue_ = false;
  autoSending_ = false;
}

DebugSender::Step DebugSender::Tick(const Fields& fields) {
  // Clears only the user's request; an auto-send due at the same time waits for the next tick.
  if (std::exchange(sendAsked_, false)) {
    const PassThroughFrame frame = BuildPassThrough(fields.head, fields.data, fields.check);
    if (!frame.ok) return Step{{}, true, frame.message};
    // Only the data text of a user's send is kept, not head, check or auto-sends.
    history_.Add(fields.data);
    return Step{frame.bytes, true, {}};
  }
  if (std::exchange(autoDue_, false)) {
    const PassThroughFrame frame = BuildPassThrough(fields.head, fields.data, fields.check);
    if (frame.ok) return Step{frame.bytes, false, {}};
  }
  return Step{PollFrame(), false, {}};
}

std::string DebugSender::StartAutoSend(const std::string& period) {
  autoSending_ = true;
  return ClampPeriod(period);
}

void DebugSender::StopAutoSend() {
  autoSending_ = false;
  autoDue_ = false;
}

}  // namespace jqx
