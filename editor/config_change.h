// One change to the configuration, kept as the fields it altered with their
// values before and after it. Taking the change back writes the values
// before, making it again the values after. Configuration objects live for
// the whole program run, so a node or command a change took out is put back
// as the very object it was; a step costs only what it changed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace jqx {

class CVelaObject;

using FieldValue =
    std::variant<int, std::string, std::vector<std::string>, std::vector<CVelaObject*>>;

// Every field of a configuration at one moment: each object's fields lie
// together in the order the object hands them over, and the objects are
// listed in address order, so two snapshots are compared in one walk.
class StateSnapshot {
 public:
  struct Field {
    template <class T>
    Field(int slot_, std::in_place_type_t<T> type, const T& value_)
        : slot(slot_), value(type, value_) {}
    int slot;
    FieldValue value;
  };
  struct Object {
    CVelaObject* owner;
    std::size_t first;  // its fields: fields[first, first + count)
    std::size_t count;
  };

  // The fields of root and of everything it holds.
  static StateSnapshot Capture(CVelaObject& root);
  const std::vector<Field>& Fields() const { return fields_; }
  const std::vector<Object>& Objects() const { return objects_; }

 private:
  std::vector<Field> fields_;
  std::vector<Object> objects_;
};

class ConfigChange {
 public:
  // The fields that differ between two snapshots of one configuration.
  ConfigChange(const StateSnapshot& before, const StateSnapshot& after, std::string text);

  bool Empty() const { return differences_.empty(); }
  // What the change did, as the Edit menu names it ("Add node").
  const std::string& Text() const { return text_; }
  void Undo() { Apply(false); }
  void Redo() { Apply(true); }
  // The memory the recorded values take, roughly.
  std::size_t Bytes() const;

 private:
  struct Difference {
    CVelaObject* owner;
    int slot;
    std::optional<FieldValue> before;  // none: the object was not there
    std::optional<FieldValue> after;
  };
  void Apply(bool after);
  void AddObject(const StateSnapshot& snapshot, const StateSnapshot::Object& object, bool after);
  void CompareObjects(const StateSnapshot& before, const StateSnapshot::Object& old,
                      const StateSnapshot& after, const StateSnapshot::Object& now);

  std::vector<Difference> differences_;
  std::string text_;
};

}  // namespace jqx
