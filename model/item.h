// One configuration parameter: label, help text, value (always text), editing
// style, choices and enabled flag. The same record also serves as a byte entry
// of an advanced command (see ByteEntry).
#pragma once

#include <string>
#include <vector>

#include "model/registry.h"
#include "model/xml_fwd.h"

namespace jqx {

class IParamGrid;

enum ItemState : int { kStateDisplay = 0, kStateTyped = 1, kStateChoice = 2 };

class CVelaItem : public CVelaObject {
 public:
  std::vector<std::string> Combo;
  std::string Ref;
  std::string Name;
  std::string CurrentVal;
  int State = 0;
  int Enable = 1;
  std::string SavedVal;
  int SavedState = 0;
  int SavedEnable = 0;

  // Sets the five fields and takes the saved copies; Combo is not touched.
  void Init(const std::string& name, const std::string& ref, const std::string& currentVal,
            int state, int enable);
  void AddChoice(const std::string& text) { Combo.push_back(text); }
  void SetEnable(int enable) { Enable = enable; }
  // Position of the first choice equal to CurrentVal (exact comparison); -1.
  int GetCurIndex() const;
  // Sets CurrentVal from a gateway code (baud-rate lists use the baud codes).
  void SelectByCode(int code);
  void Restore();
  // Exchanges every field with other.
  void SwapWith(CVelaItem& other);
  // Every field and child, for recording changes (state_visit.cpp).
  void VisitState(StateVisitor& visitor) override;

  // Writes the item into one grid row (item_grid.cpp).
  void ShowInGrid(IParamGrid& grid, int row);

  // File layout (item_xml.cpp).
  void SaveXml(XmlWriter& out) const;
  void SaveByteXml(XmlWriter& out) const;
  void LoadXml(XmlElement element);
  void LoadByteXml(XmlElement element);
};

// A new registered item (empty, enabled).
CVelaItem* NewItem();

// Baud code of a baud-rate text ("4800" is 10, code 9 has no text); -1.
int BaudCodeOf(const std::string& text);

// Code of an item's value: its baud code, else its choice position; -1 when
// the item is missing or the value is neither.
int ItemCode(const CVelaItem* item);

// Decimal value of an item's value; -1 when the item is missing.
int ItemInt(const CVelaItem* item);

// An item seen as an advanced per-byte mapping record: the byte-entry fields
// are stored in the item fields named in the comments.
template <class Item>
class BasicByteEntry {
 public:
  explicit BasicByteEntry(Item& item) : item_(item) {}
  int InUse() const { return item_.Enable; }                         // Enable
  int Swap() const { return item_.SavedEnable; }                     // SavedEnable
  const std::string& Address() const { return item_.Ref; }           // Ref
  const std::string& Offset() const { return item_.Name; }           // Name
  const std::string& EnableCount() const { return item_.SavedVal; }  // SavedVal
  const std::string& Length() const { return item_.CurrentVal; }     // CurrentVal
  void SetInUse(int inUse) { item_.Enable = inUse; }
  void SetSwap(int swap) { item_.SavedEnable = swap; }
  void SetAddress(const std::string& text) { item_.Ref = text; }
  void SetOffset(const std::string& text) { item_.Name = text; }
  void SetEnableCount(const std::string& text) { item_.SavedVal = text; }
  void SetLength(const std::string& text) { item_.CurrentVal = text; }

 private:
  Item& item_;
};

using ByteEntry = BasicByteEntry<CVelaItem>;
using ConstByteEntry = BasicByteEntry<const CVelaItem>;

}  // namespace jqx
