// The registered objects something still refers to, found by a walk from
// roots: each root, every child its state names (buses, nodes, commands,
// items), and for a tree record the object it stands for with all it holds.
#pragma once

#include <unordered_set>

namespace jqx {

class CVelaObject;
struct TreeRecord;

class ReachableObjects {
 public:
  void Add(CVelaObject& root);
  void AddRecord(const TreeRecord& record);
  const std::unordered_set<const CVelaObject*>& Objects() const { return objects_; }

 private:
  std::unordered_set<const CVelaObject*> objects_;
};

}  // namespace jqx
