// The gateway's HART side: master parameters and the polled devices, kept in
// a point-to-point list (mode 4, address 0) and a multi-drop list (mode 5,
// addresses 1 to 15). Both lists always exist, so switching the network mode
// back and forth loses nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/bus.h"
#include "model/xml_fwd.h"

namespace jqx {

enum HartMode : int { kModePointToPoint = 4, kModeMultiDrop = 5 };

enum HartParameter : int {
  kHartMasterType = 0,
  kHartNetworkMode = 1,
  kHartRetries = 2,
  kHartPolling = 3,
  kHartPollDelay = 4,
  kHartResponseTimeout = 5,
};

inline constexpr int kMaxMultiDropNodes = 15;
inline constexpr int kMaxBusCommands = 256;

// One command record read back from a gateway.
struct UploadedCommand {
  int commandIndex = 0;
  int slaveAddress = 0;
  int hartNumber = 0;
  int outputModeCode = 0;
  int receiveStart = 0;
  int receiveLength = 0;
  int sendStart = 0;
  int sendLength = 0;
};

struct UploadedByteEntry {
  std::uint8_t code = 0;  // bit 7 set, bit 6 swap, bits 0..5 offset
  int address = 0;
  int length = 0;
};

// A command record of a gateway that also keeps the configuration mode and
// the byte entries.
struct UploadedCommandEx : UploadedCommand {
  bool advanced = false;
  std::vector<UploadedByteEntry> entries;
};

class CHartbus : public CVelaBus {
 public:
  // A node with the next address of the current mode; none when the mode
  // holds no more (point to point one node, multi-drop fifteen).
  CVelaNode* AddNode();
  int RemoveNode(CVelaNode* node);
  int GetCommandCount() const override;
  int CanAddNode() const override;
  int CanAddCommand() const override;
  void SaveXml(XmlWriter& out) const override;
  void LoadXml(XmlElement root) override;
  XmlElement FindIn(XmlElement root) const override;
  void BuildDefault() override;

  void InsertNodes(ITreeView& tree, TreeElement parent, bool withCommands) const;
  CVelaNode* GetP2PNode(int position) const;
  CVelaNode* GetMultiNode(int position) const;
  const std::vector<CVelaNode*>& P2PNodes() const { return p2pNodes_; }
  const std::vector<CVelaNode*>& MultiNodes() const { return multiNodes_; }
  // The list the mode selects: point-to-point for mode 4, multi-drop otherwise.
  const std::vector<CVelaNode*>& CurrentNodes() const;

  void LoadItems(XmlElement itemList);
  void LoadP2PNodes(XmlElement list);
  void LoadMultiNodes(XmlElement list);

  void AddUploadedCommand(const UploadedCommand& record);
  void AddUploadedCommandEx(const UploadedCommandEx& record);

  int SetNodeAddress(CVelaNode* node, const std::string& text);
  CVelaNode* FindMultiNode(int address) const { return FindNodeIn(multiNodes_, address); }
  void RenumberCommands(const std::vector<CVelaNode*>& nodes);
  void RenumberCurrent() { RenumberCommands(CurrentNodes()); }
  // The lowest multi-drop address 1..15 not in use; -1 when all are used.
  int FindFreeAddress() const;
  // Exchanges the whole bus contents with other.
  void SwapContents(CHartbus& other);
  // Every field and child, for recording changes (state_visit.cpp).
  void VisitState(StateVisitor& visitor) override;

 private:
  std::vector<CVelaNode*>& CurrentNodesMutable();
  CVelaCommand* AddUploadedBasics(const UploadedCommand& record);

  std::vector<CVelaNode*> p2pNodes_;
  std::vector<CVelaNode*> multiNodes_;
};

}  // namespace jqx
