// A configuration file read and built on a thread of its own, so that the
// program can do something else meanwhile (build its window at start-up).
// The configuration is built into a product of the load's own and handed
// over whole: the open configuration is never touched from the thread.
#pragma once

#include <string>
#include <thread>

#include "model/file_stamp.h"
#include "model/product.h"

namespace jqx {

class PendingLoad {
 public:
  // Starts loading the file at path.
  explicit PendingLoad(std::string path);
  // Waits for the load to end.
  ~PendingLoad();
  PendingLoad(const PendingLoad&) = delete;
  PendingLoad& operator=(const PendingLoad&) = delete;

  const std::string& Path() const { return path_; }
  // Waits for the load to end. Until then the objects it creates must not
  // be released: nothing the open configuration refers to reaches them.
  void Wait();
  // Waits, then answers as CVelaProduct::Load of the same file into product
  // would: on success product takes over the configuration read (and the
  // file layout it was read in); on failure product is left as it was.
  int TakeInto(CProductZP480& product, std::string* error, FileStamp* stamp);

 private:
  std::string path_;
  CProductZP480 loaded_;
  int result_ = 0;
  std::string error_;
  FileStamp stamp_;
  bool taken_ = false;
  std::thread thread_;
};

}  // namespace jqx
