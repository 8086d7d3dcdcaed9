#include "model/registry.h"

namespace jqx {

ObjectRegistry& ObjectRegistry::Instance() {
  static ObjectRegistry registry;
  return registry;
}

std::size_t ObjectRegistry::Size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return objects_.size();
}

void ObjectRegistry::FreeAll() {
  std::vector<std::unique_ptr<CVelaObject>> doomed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    doomed.swap(objects_);
  }
}

}  // namespace jqx
