/*
 * Splits the owned objects into kept and doomed ones under the mutex; the doomed ones are
 * destroyed only after it is unlocked.
 */
#include "model/registry.h"

#include <algorithm>

namespace jqx {

ObjectRegistry& ObjectRegistry::Instance() {
  static ObjectRegistry registry;
  return registry;
}

std::size_t ObjectRegistry::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return objects_.size();
}

std::size_t ObjectRegistry::ReleaseUnreached(unsigned walk, std::size_t registered) {
  // Outlives the lock below, so a destructor that calls back into the registry does not deadlock.
  std::vector<std::unique_ptr<CVelaObject>> doomed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    registered = std::min(registered, objects_.size());
    std::vector<std::unique_ptr<CVelaObject>> kept;
    kept.reserve(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      // With registered 3 of 5 objects, indexes 3 and 4 stay even when unreached.
      const bool stays = i >= registered || objects_[i]->Reached(walk);
      (stays ? kept : doomed).push_back(std::move(objects_[i]));
    }
    objects_.swap(kept);
  }
  return doomed.size();
}

void ObjectRegistry::FreeAll() {
  std::vector<std::unique_ptr<CVelaObject>> doomed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    doomed.swap(objects_);
  }
}

}  // namespace jqx
