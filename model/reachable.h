// The registered objects something still refers to, found by a walk from
// roots: each root, every child its state names (buses, nodes, commands,
// items), and for a tree record the object it stands for with all it holds.
#pragma once

#include <cstddef>

namespace jqx {

class CVelaObject;
struct TreeRecord;

class ReachableObjects {
 public:
  // Notes how many objects are registered: those registered later (by a
  // worker while the walk runs, say) are never released by this walk.
  ReachableObjects();

  void Add(CVelaObject& root);
  void AddRecord(const TreeRecord& record);

  // Destroys every registered object the walk did not reach; returns how
  // many.
  std::size_t ReleaseTheRest() const;

 private:
  unsigned walk_;  // marks the objects this walk reached
  std::size_t registered_;
};

}  // namespace jqx
