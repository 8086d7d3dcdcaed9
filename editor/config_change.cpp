/*
 * Captures the state of an object tree, compares two captures, and can write either side of the
 * difference back. Recorder flattens the tree into one list of fields, with an index range for
 * each object. ConfigChange walks two such captures together and keeps only the slots that differ,
 * and Apply hands them to Writer one object at a time. Objects are identified by address, so those
 * named in a change must still exist when it is applied.
 */
#include "editor/config_change.h"

#include <algorithm>
#include <unordered_set>

#include "model/registry.h"
#include "model/state_visitor.h"

namespace jqx {
namespace {

// Reads every field, each object once however many lists hold it. An
// object's children are read after it, so its own fields lie together.
class Recorder : public StateVisitor {
 public:
  Recorder(std::vector<StateSnapshot::Field>& fields, std::vector<StateSnapshot::Object>& objects)
      : fields_(fields), objects_(objects) {}

  void Field(CVelaObject&, int slot, int& value) override { Keep(slot, value); }
  void Field(CVelaObject&, int slot, std::string& value) override { Keep(slot, value); }
  void Field(CVelaObject&, int slot, std::vector<std::string>& value) override {
    Keep(slot, value);
  }
  void Field(CVelaObject&, int slot, std::vector<CVelaObject*>& value) override {
    Keep(slot, value);
  }
  void Child(CVelaObject& child) override {
    // The visited set admits each object once, which also ends the walk when objects refer to each
    // other in a circle.
    if (visited_.insert(&child).second) pending_.push_back(&child);
  }

  void ReadAll(CVelaObject& root) {
    Child(root);
    // Loops by index because VisitState calls Child, which can grow pending_ and would invalidate
    // iterators.
    for (std::size_t next = 0; next < pending_.size(); ++next) {
      CVelaObject* object = pending_[next];
      const std::size_t first = fields_.size();
      object->VisitState(*this);
      // The count is how far the list grew during the visit: from 12 fields to 17 gives first 12,
      // count 5. This holds because Child only queues an object and does not read it at once.
      objects_.push_back({object, first, fields_.size() - first});
    }
  }

 private:
  template <class T>
  void Keep(int slot, const T& value) {
    // Names the variant's alternative explicitly, so the stored type is exactly the slot's type,
    // as Writer expects.
    fields_.emplace_back(slot, std::in_place_type<T>, value);
  }

  std::vector<StateSnapshot::Field>& fields_;
  std::vector<StateSnapshot::Object>& objects_;
  std::vector<CVelaObject*> pending_;
  std::unordered_set<const CVelaObject*> visited_;
};

// Writes the given values into one object's slots and leaves the others.
class Writer : public StateVisitor {
 public:
  using Values = std::vector<std::pair<int, const FieldValue*>>;
  explicit Writer(const Values& values) : values_(values) {}

  void Field(CVelaObject&, int slot, int& value) override { Assign(slot, value); }
  void Field(CVelaObject&, int slot, std::string& value) override { Assign(slot, value); }
  void Field(CVelaObject&, int slot, std::vector<std::string>& value) override {
    Assign(slot, value);
  }
  void Field(CVelaObject&, int slot, std::vector<CVelaObject*>& value) override {
    Assign(slot, value);
  }
  // Does not descend: Apply visits each changed object itself, and slot numbers are matched
  // without regard to the object.
  void Child(CVelaObject&) override {}

 private:
  template <class T>
  void Assign(int slot, T& value) {
    for (const auto& [wanted, given] : values_) {
      // std::get throws if the stored type differs from the slot's, so a slot must keep its type
      // between capture and apply.
      if (wanted == slot) value = std::get<T>(*given);
    }
  }

  // A reference, so the list must outlive the writer; in Apply both live for one pass of the loop.
  const Values& values_;
};

// Counts strings and lists by capacity, the room they hold, not by length. Objects behind the
// pointers are not included.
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

StateSnapshot StateSnapshot::Capture(CVelaObject& root) {
  StateSnapshot snapshot;
  Recorder(snapshot.fields_, snapshot.objects_).ReadAll(root);
  // Only the object list is sorted. The fields stay where they are, so each object's index range
  // remains valid.
  std::sort(snapshot.objects_.begin(), snapshot.objects_.end(),
            [](const Object& a, const Object& b) { return a.owner < b.owner; });
  return snapshot;
}

// Both snapshots list their objects in address order, so one walk over the
// two finds every object that changed, appeared (a new one) or went (one no
// longer held).
ConfigChange::ConfigChange(const StateSnapshot& before, const StateSnapshot& after,
                           std::string text)
    : text_(std::move(text)) {
  // With addresses A < B < C, before holding A and C and after holding A and B, the walk compares
  // A, adds B as new, then adds C as gone.
  auto old = before.Objects().begin();
  auto now = after.Objects().begin();
  const auto oldEnd = before.Objects().end();
  const auto nowEnd = after.Objects().end();
  while (old != oldEnd || now != nowEnd) {
    if (now == nowEnd || (old != oldEnd && old->owner < now->owner)) {
      AddObject(before, *old++, false);
    } else if (old == oldEnd || now->owner < old->owner) {
      AddObject(after, *now++, true);
    } else {
      CompareObjects(before, *old++, after, *now++);
    }
  }
}

// The side on which the object is missing stays empty, and Apply skips empty values. Undoing an
// object's appearance therefore writes nothing into it.
void ConfigChange::AddObject(const StateSnapshot& snapshot, const StateSnapshot::Object& object,
                             bool after) {
  for (std::size_t i = object.first; i < object.first + object.count; ++i) {
    const StateSnapshot::Field& field = snapshot.Fields()[i];
    if (after) {
      differences_.push_back({object.owner, field.slot, std::nullopt, field.value});
    } else {
      differences_.push_back({object.owner, field.slot, field.value, std::nullopt});
    }
  }
}

// An object hands over the same slots in the same order every time.
void ConfigChange::CompareObjects(const StateSnapshot& before, const StateSnapshot::Object& old,
                                  const StateSnapshot& after, const StateSnapshot::Object& now) {
  // Fields are paired by position, not by slot number, so this depends on VisitState keeping a
  // fixed order.
  for (std::size_t i = 0; i < old.count && i < now.count; ++i) {
    const StateSnapshot::Field& was = before.Fields()[old.first + i];
    const StateSnapshot::Field& is = after.Fields()[now.first + i];
    if (!(was.value == is.value))
      differences_.push_back({old.owner, was.slot, was.value, is.value});
  }
}

// Differences are ordered by object, so each object is written once with
// all of its slots.
void ConfigChange::Apply(bool after) {
  for (auto first = differences_.begin(); first != differences_.end();) {
    auto last = first;
    Writer::Values values;
    // Gathers the run of neighbouring differences with one owner. The constructor adds them object
    // by object, so a run holds all of that owner's slots.
    for (; last != differences_.end() && last->owner == first->owner; ++last) {
      const std::optional<FieldValue>& value = after ? last->after : last->before;
      // Points into differences_, which must not change until the writer is done.
      if (value) values.emplace_back(last->slot, &*value);
    }
    Writer writer(values);
    if (!values.empty()) first->owner->VisitState(writer);
    first = last;
  }
}

// Adds the heap storage of the text and the difference list, then what the stored values on both
// sides take up.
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
