#include "editor/config_change.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "model/registry.h"
#include "model/state_visitor.h"

namespace jqx {
namespace {

bool Before(const StateSnapshot::Entry& a, const StateSnapshot::Entry& b) {
  return std::tie(a.owner, a.slot) < std::tie(b.owner, b.slot);
}

// Reads every field, each object once, however many lists hold it.
class Recorder : public StateVisitor {
 public:
  explicit Recorder(std::vector<StateSnapshot::Entry>& entries) : entries_(entries) {}

  void Field(CVelaObject& owner, int slot, int& value) override { Keep(owner, slot, value); }
  void Field(CVelaObject& owner, int slot, std::string& value) override {
    Keep(owner, slot, value);
  }
  void Field(CVelaObject& owner, int slot, std::vector<std::string>& value) override {
    Keep(owner, slot, value);
  }
  void Field(CVelaObject& owner, int slot, std::vector<CVelaObject*>& value) override {
    Keep(owner, slot, value);
  }
  void Child(CVelaObject& child) override {
    if (visited_.insert(&child).second) child.VisitState(*this);
  }

 private:
  template <class T>
  void Keep(CVelaObject& owner, int slot, const T& value) {
    entries_.push_back({&owner, slot, FieldValue(value)});
  }

  std::vector<StateSnapshot::Entry>& entries_;
  std::unordered_set<const CVelaObject*> visited_;
};

// Writes the given values into one object's slots and leaves the others.
class Writer : public StateVisitor {
 public:
  using Values = std::vector<std::pair<int, const FieldValue*>>;
  explicit Writer(const Values& values) : values_(values) {}

  void Field(CVelaObject&, int slot, int& value) override { Take(slot, value); }
  void Field(CVelaObject&, int slot, std::string& value) override { Take(slot, value); }
  void Field(CVelaObject&, int slot, std::vector<std::string>& value) override {
    Take(slot, value);
  }
  void Field(CVelaObject&, int slot, std::vector<CVelaObject*>& value) override {
    Take(slot, value);
  }
  void Child(CVelaObject&) override {}

 private:
  template <class T>
  void Take(int slot, T& value) {
    for (const auto& [wanted, given] : values_) {
      if (wanted == slot) value = std::get<T>(*given);
    }
  }

  const Values& values_;
};

std::size_t ValueBytes(const FieldValue& value) {
  struct Size {
    std::size_t operator()(int) const { return 0; }
    std::size_t operator()(const std::string& text) const { return text.capacity(); }
    std::size_t operator()(const std::vector<std::string>& list) const {
      std::size_t bytes = list.capacity() * sizeof(std::string);
      for (const std::string& text : list) bytes += text.capacity();
      return bytes;
    }
    std::size_t operator()(const std::vector<CVelaObject*>& list) const {
      return list.capacity() * sizeof(CVelaObject*);
    }
  };
  return sizeof(FieldValue) + std::visit(Size{}, value);
}

}  // namespace

StateSnapshot StateSnapshot::Of(CVelaObject& root) {
  StateSnapshot snapshot;
  Recorder recorder(snapshot.entries_);
  recorder.Child(root);
  std::sort(snapshot.entries_.begin(), snapshot.entries_.end(), Before);
  return snapshot;
}

// Both snapshots are ordered, so one walk over the two finds every field
// that changed, appeared (a new object) or went (an object no longer held).
ConfigChange::ConfigChange(const StateSnapshot& before, const StateSnapshot& after,
                           std::string text)
    : text_(std::move(text)) {
  auto old = before.Entries().begin();
  auto now = after.Entries().begin();
  const auto oldEnd = before.Entries().end();
  const auto nowEnd = after.Entries().end();
  while (old != oldEnd || now != nowEnd) {
    if (now == nowEnd || (old != oldEnd && Before(*old, *now))) {
      differences_.push_back({old->owner, old->slot, old->value, std::nullopt});
      ++old;
    } else if (old == oldEnd || Before(*now, *old)) {
      differences_.push_back({now->owner, now->slot, std::nullopt, now->value});
      ++now;
    } else {
      if (!(old->value == now->value)) {
        differences_.push_back({old->owner, old->slot, old->value, now->value});
      }
      ++old;
      ++now;
    }
  }
}

// Differences are ordered by object, so each object is written once with
// all of its slots.
void ConfigChange::Apply(bool after) {
  for (auto first = differences_.begin(); first != differences_.end();) {
    auto last = first;
    Writer::Values values;
    for (; last != differences_.end() && last->owner == first->owner; ++last) {
      const std::optional<FieldValue>& value = after ? last->after : last->before;
      if (value) values.emplace_back(last->slot, &*value);
    }
    Writer writer(values);
    if (!values.empty()) first->owner->VisitState(writer);
    first = last;
  }
}

std::size_t ConfigChange::Bytes() const {
  std::size_t bytes =
      sizeof(*this) + text_.capacity() + differences_.capacity() * sizeof(Difference);
  for (const Difference& difference : differences_) {
    if (difference.before) bytes += ValueBytes(*difference.before);
    if (difference.after) bytes += ValueBytes(*difference.after);
  }
  return bytes;
}

}  // namespace jqx
