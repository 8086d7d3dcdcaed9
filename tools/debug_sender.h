// The serial debugging assistant's state without its window: what each
// tick of its poll timer sends, in the order the assistant keeps (a send
// the user asked for, else an auto-send that fell due, else a poll for
// received bytes), the auto-send switch and its period, the texts sent
// before and the receive log.
#pragma once

#include <string>

#include "tools/debug_assistant.h"

namespace jqx {

class DebugSender {
 public:
  // The three texts of the window.
  struct Fields {
    std::string head;
    std::string data;
    std::string check;
  };
  // What one tick does: a frame to exchange (asked: the user's, which
  // always goes out; otherwise one the tick skips while the last exchange
  // runs), or no frame and the refusal to show the user.
  struct Step {
    Bytes frame;
    bool asked = false;
    std::string refusal;
  };

  // Every start: manual sending, nothing pending, an empty log.
  void Restart();
  // "Send" was pressed: the next tick sends the fields.
  void AskSend() { sendAsked_ = true; }
  // The auto-send period passed: the next tick sends the fields, if they
  // make a frame (else it polls, saying nothing).
  void AutoSendDue() { autoDue_ = autoSending_; }
  Step Tick(const Fields& fields);

  // Auto-send switched on: the period as it must be shown and used.
  std::string StartAutoSend(const std::string& period);
  void StopAutoSend();
  bool AutoSending() const { return autoSending_; }

  ReceiveLog& Log() { return log_; }
  const ReceiveLog& Log() const { return log_; }
  SendHistory& History() { return history_; }

 private:
  ReceiveLog log_;
  SendHistory history_;
  bool sendAsked_ = false;
  bool autoDue_ = false;
  bool autoSending_ = false;
};

}  // namespace jqx
