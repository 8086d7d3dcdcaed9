// The configuration tree as the model sees it: elements inserted under a
// parent, each carrying a record {kind, object}.
#pragma once

#include <cstdint>
#include <string>

#include "model/registry.h"

namespace jqx {

class IParamGrid;

using TreeElement = std::intptr_t;
constexpr TreeElement kTreeRoot = 0;

enum TreeKind : int { kKindCommand = 2, kKindNode = 3, kKindFieldbus = 4, kKindHartbus = 5 };
enum TreeImage : int { kImageNode = 1, kImageCommand = 2 };

// Attached to every tree element; registered like the model objects.
struct TreeRecord : CVelaObject {
  TreeRecord(int kind_, CVelaObject* object_) : kind(kind_), object(object_) {}
  int kind;
  CVelaObject* object;
};

class ITreeView {
 public:
  virtual ~ITreeView() = default;
  // Appends an element at the end of parent's children.
  virtual TreeElement InsertElement(TreeElement parent, const std::string& text, int image,
                                    int selectedImage) = 0;
  virtual void SetElementRecord(TreeElement element, TreeRecord* record) = 0;
};

// Shows the items of whatever a tree element stands for (a bus, a node or a
// command) in the grid; the number of rows filled. hasResponseFields: whether
// the catalogue lists response fields for a command (its mode is shaded
// otherwise).
int ShowElementItems(int kind, CVelaObject* object, IParamGrid& grid, bool hasResponseFields);

// Inserts an element with the given image (also as selected image) and
// attaches a new registered record {kind, object}.
TreeElement InsertWithRecord(ITreeView& tree, TreeElement parent, const std::string& text,
                             int image, int kind, CVelaObject* object);

}  // namespace jqx
