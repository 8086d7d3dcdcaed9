// One HART command polled on a node, with where its data lies in gateway
// memory. Everything is held in the item list by fixed position.
#pragma once

#include <string>
#include <vector>

#include "model/registry.h"
#include "model/tree_view.h"
#include "model/xml_fwd.h"

namespace jqx {

class CVelaItem;
class IParamGrid;

// Item positions of a HART command.
enum CommandPosition : int {
  kPosConfigMode = 0,
  kPosOutputMode = 1,
  kPosSendAddress = 2,
  kPosSendRegister = 3,
  kPosSendBytes = 4,
  kPosSendWords = 5,
  kPosReceiveAddress = 6,
  kPosReceiveRegister = 7,
  kPosReceiveBytes = 8,
  kPosReceiveWords = 9,
  kPosCommandIndex = 10,
  kPosFirstByteEntry = 15,
};

// In advanced mode the row of position 6 holds the "Configuration" button
// that opens the byte mapping, and rows 7 to 10 describe that mapping.
inline constexpr int kAdvancedConfigRow = kPosReceiveAddress;
inline constexpr int kGridItemCount = 11;    // positions 0 to 10 are shown and saved
inline constexpr int kNewCommandItems = 40;  // 0..10, 11..14 unused, 15..39 byte entries
inline constexpr int kSendAreaStart = 3000;
inline constexpr int kMaxByteEntries = 40;  // what the gateway holds for a command
// The pseudo-field of the communication status and response code, mapped
// like a response field at offset 63.
inline constexpr const char* kConfigModeName = "Configuration Mode";
inline constexpr const char* kCommandIndexName = "Command index";
inline constexpr int kCommandStatusOffset = 63;
inline constexpr const char* kCommandStatusLabel = "Command Status";

class CVelaCommand : public CVelaObject {
 public:
  // A new HART command: 40 default items, named "Command ID<number>".
  static CVelaCommand* CreateHart(int hartNumber);

  int AddItem(CVelaItem* item);
  // Appends blank items until the command has count of them.
  void GrowTo(int count);
  CVelaItem* GetItem(int position) const;
  int GetItemCount() const { return itemCount_; }
  const std::vector<CVelaItem*>& Items() const { return items_; }

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  void SetCommandType(int type) { commandType_ = type; }
  int HartNumber() const { return hartNumber_; }
  void SetHartNumber(int number) { hartNumber_ = number; }
  int CommandIndex() const { return commandIndex_; }
  void SetCommandIndex(int index) { commandIndex_ = index; }

  // Positions 0 to 10 in grid rows 0 to 10 (rows 6 to 10 describe the byte
  // mapping in advanced mode); returns the number of rows. The mode in row 0
  // is shaded when the catalogue lists no response field for the command.
  int ShowItems(IParamGrid& grid, bool hasResponseFields) const;
  void InsertIntoTree(ITreeView& tree, TreeElement parent);
  // Every field and child, for recording changes (state_visit.cpp).
  void VisitState(StateVisitor& visitor) override;

  void SaveXml(XmlWriter& out) const;
  void LoadItems(XmlElement itemList);

  int GetItemCode(int position) const;
  int GetItemInt(int position) const;
  int Validate() const;
  // Position 10 takes the running counter, which then advances.
  void Renumber(int& counter);
  // Recomputes the register and word values (3, 5, 7, 9) from 2, 4, 6 and 8.
  void RefreshDerivedValues();

  bool IsAdvanced() const;
  // Number of byte entries in use (EnableCount of position 15), limited to
  // the entry positions the command has.
  int ByteEntryCount() const;

 private:
  void LoadByteEntry(int index, XmlElement element);

  std::vector<CVelaItem*> items_;
  int itemCount_ = 0;
  std::string name_;
  int commandType_ = 0;
  int hartNumber_ = 0;
  int commandIndex_ = 0;
};

// The name a new command's item at that position has ("" for the unused
// positions and the byte entries).
std::string DefaultItemName(int position);

// The value kept beside a start address or a length: the Modbus register of
// an address (send addresses count from 3000) and the words of a byte
// length. Positions 2, 4, 6 and 8 have one, at 3, 5, 7 and 9.
inline constexpr int kTypedWithDerived[] = {kPosSendAddress, kPosSendBytes, kPosReceiveAddress,
                                            kPosReceiveBytes};
inline int DerivedPosition(int position) {
  return position + 1;
}
long long DerivedValue(int position, long long value);

// How response bytes are named everywhere: "%d" of the first byte for a field
// of 0 or 1 bytes, else "%d-%d" of the first and last byte.
std::string ByteRangeText(long long first, long long count);

// "Command ID" followed by the number.
std::string CommandName(int hartNumber);

}  // namespace jqx
