// How a link's worker hands results to a window: work delivered through the
// mailbox runs on the window's thread, and only while the window lives. The
// window closes its mailbox before it goes; what is delivered afterwards is
// dropped, and what was already posted goes with the window's own events.
// A job built with ToWindow holds values and the mailbox, never the window:
// its work runs on the worker with what it captured, and its result is
// shown by the window's part, which alone may reach the window.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>

#include "link/link_session.h"

namespace jqx::app {

class WindowMailbox {
 public:
  explicit WindowMailbox(QObject* window) : window_(window) {}

  // From any thread.
  void Deliver(std::function<void()> work);
  // From the window's thread, before the window is destroyed.
  void Close();

 private:
  std::mutex mutex_;
  QObject* window_;
};

// A link job: work(link) on the worker, then show(result) on the window's
// thread while the window lives (show() when work returns nothing).
// The job runs once, so show is moved into what is delivered: nothing the
// window's part holds is copied on the worker.
template <typename Work, typename Show>
LinkSession::Job ToWindow(std::shared_ptr<WindowMailbox> mailbox, Work work, Show show) {
  return [mailbox = std::move(mailbox), work = std::move(work),
          show = std::move(show)](Link& link) mutable {
    if constexpr (std::is_void_v<decltype(work(link))>) {
      work(link);
      mailbox->Deliver(std::move(show));
    } else {
      mailbox->Deliver([show = std::move(show), result = work(link)] { show(result); });
    }
  };
}

}  // namespace jqx::app
