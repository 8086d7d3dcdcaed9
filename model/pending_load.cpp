#include "model/pending_load.h"

#include <malloc.h>

#include <utility>

namespace jqx {

PendingLoad::PendingLoad(std::string path) : path_(std::move(path)) {
  thread_ = std::thread([this] {
    loaded_.Initialise();
    result_ = loaded_.Load(path_, &error_, &stamp_);
    // The parse's memory was taken from this thread's own heap, which the
    // allocator keeps after the thread ends unless it is handed back.
    malloc_trim(0);
  });
}

PendingLoad::~PendingLoad() {
  Wait();
}

void PendingLoad::Wait() {
  if (thread_.joinable()) thread_.join();
}

int PendingLoad::TakeInto(CProductZP480& product, std::string* error, FileStamp* stamp) {
  Wait();
  // Taken once already: the file is read again.
  if (taken_) return product.Load(path_, error, stamp);
  if (result_ != 1) {
    if (error) *error = error_;
    return 0;
  }
  taken_ = true;
  product.AdoptLoaded(loaded_);
  if (stamp) *stamp = stamp_;
  return 1;
}

}  // namespace jqx
