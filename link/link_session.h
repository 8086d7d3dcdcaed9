// One serial link driven by a worker thread of its own: jobs run strictly
// one after another, each with the protocol's pauses, and never on the
// caller's thread. A window posts a job and gets its result back through
// the job's own callback, which runs on the worker (the window hands it on
// to its own thread). Periodic users post with PostPeriodic, which skips a
// tick while an earlier job is still queued or running.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "link/link.h"
#include "transport/cancel_signal.h"

namespace jqx {

class LinkSession {
 public:
  using Job = std::function<void(Link& link)>;

  LinkSession();
  // Cancels what runs, drops what waits, closes the port and ends the worker.
  ~LinkSession();
  LinkSession(const LinkSession&) = delete;
  LinkSession& operator=(const LinkSession&) = delete;

  void Post(Job job);
  // Queues the job only when nothing is queued or running; false when the
  // tick is skipped.
  bool PostPeriodic(Job job);
  // Stops the running job at its next pause, read or write (it then fails
  // and the port is closed) and drops the queued ones.
  void Cancel();
  // The same, but the port stays open for the jobs posted afterwards (a
  // tool that closes still says goodbye to the gateway).
  void Interrupt();
  bool Busy() const;
  // Blocks until every posted job has finished (the command-line tool and
  // tests wait this way; a window never does).
  void WaitUntilIdle();
  // Lets the queued jobs run (a goodbye to the gateway), then closes the
  // port and ends the worker; blocks until it has ended. Each job is
  // bounded by the link's time-outs.
  void Finish();

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool running_ = false;
  bool stopping_ = false;
  bool finishing_ = false;
  bool keepPort_ = false;
  CancelSignal cancel_;
  Link link_;
  std::thread worker_;
};

}  // namespace jqx
