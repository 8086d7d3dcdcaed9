// A walk over every field a configuration object keeps, so that a change
// can be recorded as the fields it altered and taken back or made again.
// Each object names its fields by a slot number of its own and hands its
// children (nodes, commands, items) to the visitor; a visitor may read the
// fields, write them, or both.
#pragma once

#include <string>
#include <vector>

namespace jqx {

class CVelaObject;

class StateVisitor {
 public:
  virtual ~StateVisitor() = default;

  virtual void Field(CVelaObject& owner, int slot, int& value) = 0;
  virtual void Field(CVelaObject& owner, int slot, std::string& value) = 0;
  virtual void Field(CVelaObject& owner, int slot, std::vector<std::string>& value) = 0;
  virtual void Field(CVelaObject& owner, int slot, std::vector<CVelaObject*>& value) = 0;
  // An object the owner holds by value (its fields are its own).
  virtual void Child(CVelaObject& child) = 0;

  // A list of registered objects of one kind, seen as a list of objects;
  // every listed object is also a child.
  template <class T>
  void List(CVelaObject& owner, int slot, std::vector<T*>& list) {
    std::vector<CVelaObject*> objects(list.begin(), list.end());
    Field(owner, slot, objects);
    list.clear();
    for (CVelaObject* object : objects) list.push_back(static_cast<T*>(object));
    for (T* object : list) Child(*object);
  }
};

}  // namespace jqx
