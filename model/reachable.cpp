#include "model/reachable.h"

#include <atomic>

#include "model/registry.h"
#include "model/state_visitor.h"
#include "model/tree_view.h"

namespace jqx {
namespace {

// Follows the children an object's state names; fields are not needed.
class ChildCollector : public StateVisitor {
 public:
  explicit ChildCollector(unsigned walk) : walk_(walk) {}

  void Field(CVelaObject&, int, int&) override {}
  void Field(CVelaObject&, int, std::string&) override {}
  void Field(CVelaObject&, int, std::vector<std::string>&) override {}
  void Field(CVelaObject&, int, std::vector<CVelaObject*>&) override {}
  void Child(CVelaObject& child) override {
    if (child.MarkReached(walk_)) child.VisitState(*this);
  }

 private:
  unsigned walk_;
};

// Each walk has a number of its own, so no mark needs clearing afterwards.
std::atomic<unsigned> walks{0};

}  // namespace

ReachableObjects::ReachableObjects()
    : walk_(++walks), registered_(ObjectRegistry::Instance().Size()) {}

void ReachableObjects::Add(CVelaObject& root) {
  ChildCollector(walk_).Child(root);
}

void ReachableObjects::AddRecord(const TreeRecord& record) {
  record.MarkReached(walk_);
  if (record.object) Add(*record.object);
}

std::size_t ReachableObjects::ReleaseTheRest() const {
  return ObjectRegistry::Instance().ReleaseUnreached(walk_, registered_);
}

}  // namespace jqx
