// Lifetime of the configuration objects: every item, node, command and tree
// record is created through the registry, which owns it. Lists elsewhere
// hold plain pointers and never own, so replacing a configuration never
// leaves a list pointing at a freed object: what a closed configuration
// left behind is released only when its owner (the window) knows that
// nothing refers to it any more.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace jqx {

class StateVisitor;

// Common base of every registered object.
class CVelaObject {
 public:
  CVelaObject() = default;
  CVelaObject(const CVelaObject&) = delete;
  CVelaObject& operator=(const CVelaObject&) = delete;
  virtual ~CVelaObject() = default;

  // Hands every field the object keeps, and its children, to visitor
  // (state_visitor.h); an object without configuration state has none.
  virtual void VisitState(StateVisitor& /*visitor*/) {}

  // For the walks that find what is still referred to (reachable.h): marks
  // the object as reached by walk; false when that walk reached it before.
  bool MarkReached(unsigned walk) const {
    if (reachedIn_ == walk) return false;
    reachedIn_ = walk;
    return true;
  }
  bool Reached(unsigned walk) const { return reachedIn_ == walk; }

 private:
  mutable unsigned reachedIn_ = 0;  // the last walk that reached the object
};

class ObjectRegistry {
 public:
  static ObjectRegistry& Instance();

  template <class T, class... Args>
  T* Create(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    std::lock_guard<std::mutex> lock(mutex_);
    objects_.push_back(std::move(object));
    return raw;
  }

  std::size_t Size() const;

  // Destroys the objects among the first `registered` ones (Size() taken
  // before the walk began) that walk did not reach; objects registered
  // since stay. An object is destroyed only when nothing refers to it, so
  // its address is not taken by a new object while anything still uses it.
  // Returns how many were destroyed.
  std::size_t ReleaseUnreached(unsigned walk, std::size_t registered);

  // Destroys every registered object. Only for program exit and for test and
  // fuzz runs, once nothing refers to the objects any more.
  void FreeAll();

 private:
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<CVelaObject>> objects_;
};

template <class T, class... Args>
T* Register(Args&&... args) {
  return ObjectRegistry::Instance().Create<T>(std::forward<Args>(args)...);
}

}  // namespace jqx
