/*
 * Runs queued jobs one at a time on a worker thread that alone hands out the link. The queue and
 * the state flags are guarded by one mutex, which Run releases only while a job executes. Cancel
 * and Interrupt raise a shared signal that the link's transport watches, and Run decides after the
 * job whether the port closes.
 */
#include "link/link_session.h"

#include <utility>

namespace jqx {

LinkSession::LinkSession() {
  link_.SetCancelSignal(&cancel_);
  worker_ = std::thread([this] { Run(); });
}

LinkSession::~LinkSession() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    // Raised under the lock together with stopping_, so Run cannot reset the signal afterwards: it
    // tests stopping_ first.
    cancel_.Raise();
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void LinkSession::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finishing_ = true;
  }
  wake_.notify_all();
  // Must not be reached from a job, because the worker would be joining itself.
  if (worker_.joinable()) worker_.join();
}

void LinkSession::Post(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

bool LinkSession::PostPeriodic(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_ || !jobs_.empty()) return false;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
  return true;
}

void LinkSession::Cancel() {
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.clear();
  if (running_) cancel_.Raise();
}

void LinkSession::Interrupt() {
  std::lock_guard<std::mutex> lock(mutex_);
  jobs_.clear();
  if (!running_) return;
  keepPort_ = true;
  cancel_.Raise();
}

bool LinkSession::Busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_ || !jobs_.empty();
}

void LinkSession::WaitUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // A job that waited here would never return, since running_ stays true until it ends.
  idle_.wait(lock, [this] { return !running_ && jobs_.empty(); });
}

void LinkSession::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || finishing_ || !jobs_.empty(); });
    if (stopping_ || jobs_.empty()) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // A cancel raised for an earlier job must not reach this one; the
    // lock keeps Cancel from slipping in between.
    cancel_.Reset();
    running_ = true;
    lock.unlock();
    job(link_);
    lock.lock();
    running_ = false;
    // Tested with the lock held again, so a cancel that arrived as the job was ending still
    // counts.
    if (link_.CancelRequested() && !std::exchange(keepPort_, false)) link_.Close();
    keepPort_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  link_.Close();
  running_ = false;
  idle_.notify_all();
}

}  // namespace jqx
