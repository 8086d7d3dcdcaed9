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

// Every field of a configuration at one moment, ordered by object and slot.
class StateSnapshot {
 public:
  struct Entry {
    CVelaObject* owner;
    int slot;
    FieldValue value;
  };

  // The fields of root and of everything it holds.
  static StateSnapshot Of(CVelaObject& root);
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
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

  std::vector<Difference> differences_;
  std::string text_;
};

}  // namespace jqx
