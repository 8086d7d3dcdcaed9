// A request to stop what a link is doing, raised from another thread. The
// serial transport waits on it beside the device, so a pause, a read or a
// write ends at once when it is raised.
#pragma once

namespace jqx {

class CancelSignal {
 public:
  CancelSignal();
  ~CancelSignal();
  CancelSignal(const CancelSignal&) = delete;
  CancelSignal& operator=(const CancelSignal&) = delete;

  void Raise();
  void Reset();
  bool Raised() const;
  // A descriptor that polls readable while the signal is raised.
  int Descriptor() const { return fd_; }

 private:
  int fd_;
};

}  // namespace jqx
