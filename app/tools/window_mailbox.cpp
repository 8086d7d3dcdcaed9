#include "app/tools/window_mailbox.h"

namespace jqx::app {

// Posting under the lock keeps Close() from returning while an event is
// being posted to a window about to be destroyed.
void WindowMailbox::Deliver(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (window_) QMetaObject::invokeMethod(window_, std::move(work), Qt::QueuedConnection);
}

void WindowMailbox::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  window_ = nullptr;
}

}  // namespace jqx::app
