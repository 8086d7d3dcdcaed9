#include "model/reachable.h"

#include "model/registry.h"
#include "model/state_visitor.h"
#include "model/tree_view.h"

namespace jqx {
namespace {

// Follows the children an object's state names; fields are not needed.
class ChildCollector : public StateVisitor {
 public:
  explicit ChildCollector(std::unordered_set<const CVelaObject*>& objects) : objects_(objects) {}

  void Field(CVelaObject&, int, int&) override {}
  void Field(CVelaObject&, int, std::string&) override {}
  void Field(CVelaObject&, int, std::vector<std::string>&) override {}
  void Field(CVelaObject&, int, std::vector<CVelaObject*>&) override {}
  void Child(CVelaObject& child) override {
    if (objects_.insert(&child).second) child.VisitState(*this);
  }

 private:
  std::unordered_set<const CVelaObject*>& objects_;
};

}  // namespace

ReachableObjects::ReachableObjects() : registered_(ObjectRegistry::Instance().Size()) {}

void ReachableObjects::Add(CVelaObject& root) {
  ChildCollector(objects_).Child(root);
}

void ReachableObjects::AddRecord(const TreeRecord& record) {
  objects_.insert(&record);
  if (record.object) Add(*record.object);
}

std::size_t ReachableObjects::ReleaseTheRest() const {
  return ObjectRegistry::Instance().ReleaseAllBut(objects_, registered_);
}

}  // namespace jqx
