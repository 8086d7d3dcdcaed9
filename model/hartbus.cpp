/*
 * Keeps the gateway's node lists and picks the one to work on from mode_: mode 4 selects the
 * point-to-point list, and nearly all the methods treat any other mode as multi-drop. A new node
 * gets its address here, 0 or the lowest free one, and the node then derives its name, identifier
 * and address item from it. Command counts and renumbering go through the nodes to their commands.
 * The lists hold plain pointers, so clearing or swapping them neither copies nor destroys a node.
 */
#include "model/hartbus.h"

#include <array>

#include "model/clamped_list.h"
#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/item_default.h"
#include "model/node.h"
#include "model/result_codes.h"

namespace jqx {
namespace {

// The rows stand in the order of HartParameter, whose values are positions in the item list:
// "Polling" is row 3, kHartPolling. A row moved or inserted here needs the same change in that
// enum.
const std::vector<ItemDefault>& DefaultParameters() {
  static const std::vector<ItemDefault> kItems = {
      {"Master type",
       "Primary Master",
       kStateChoice,
       1,
       {"Primary Master", "Secondary Master"},
       "Select the master type of gateway at the side of HART"},
      {"Network mode",
       "Point to point",
       kStateChoice,
       1,
       {"Point to point", "Multi-drop"},
       "Select the network mode of HART, and the gateway only can communicate with the HART "
       "salve device with 0 as its address in \"Point to point\" mode."},
      {"Number of retries",
       "3",
       kStateChoice,
       1,
       {"0", "1", "2", "3", "4", "5"},
       "Select the number of retransmitting a HART command: 0~5"},
      {"Polling",
       "Enable",
       kStateChoice,
       1,
       {"Disable", "Enable"},
       "Whether to use the polling feature, and \"Enable\" shows using the polling feature."},
      {"Delay between polls",
       "256",
       kStateTyped,
       1,
       {},
       "Set delay time of two commands (From transmitting a command to transmitting the next "
       "command): 256~65535ms."},
      {"Response timeout",
       "256",
       kStateTyped,
       1,
       {},
       "Time waiting for the response from slave after the gateway transmitting commands: "
       "256~65535ms."},
  };
  return kItems;
}

}  // namespace

const std::vector<CVelaNode*>& CHartbus::CurrentNodes() const {
  return mode_ == kModePointToPoint ? p2pNodes_ : multiNodes_;
}

std::vector<CVelaNode*>& CHartbus::CurrentNodesMutable() {
  return mode_ == kModePointToPoint ? p2pNodes_ : multiNodes_;
}

CVelaNode* CHartbus::AddNode() {
  if (CanAddNode() != 1) return nullptr;
  const bool pointToPoint = mode_ == kModePointToPoint;
  const int address = pointToPoint ? 0 : FindFreeAddress();
  if (address < 0) return nullptr;
  // The constructor that takes a name also creates the slave-address item. SetAddress needs that
  // item to store the address text.
  auto* node = Register<CVelaNode>(NodeName(address));
  node->SetAddress(address);
  (pointToPoint ? p2pNodes_ : multiNodes_).push_back(node);
  return node;
}

// Searches only the list of the current mode, so a node of the other list is not removed. Unlike
// the other methods, an unknown mode gives 0 here and does not fall back to multi-drop.
int CHartbus::RemoveNode(CVelaNode* node) {
  if (mode_ == kModePointToPoint) return RemoveFirst(p2pNodes_, node) ? 1 : 0;
  if (mode_ == kModeMultiDrop) return RemoveFirst(multiNodes_, node) ? 1 : 0;
  return 0;
}

int CHartbus::GetCommandCount() const {
  if (mode_ == kModePointToPoint)
    return p2pNodes_.empty() ? 0 : p2pNodes_.front()->GetCommandCount();
  int count = 0;
  for (const CVelaNode* node : multiNodes_) count += node->GetCommandCount();
  return count;
}

int CHartbus::CanAddNode() const {
  if (mode_ == kModePointToPoint) return p2pNodes_.empty() ? 1 : 0;
  return static_cast<int>(multiNodes_.size()) < kMaxMultiDropNodes ? 1 : 0;
}

int CHartbus::CanAddCommand() const {
  return GetCommandCount() <= kMaxBusCommands ? 1 : 0;
}

void CHartbus::BuildDefault() {
  items_.clear();
  p2pNodes_.clear();
  multiNodes_.clear();
  name_ = "HART Channel";
  // Must agree with the "Point to point" default of the "Network mode" item, since the mode is
  // held in both places.
  mode_ = kModePointToPoint;
  AppendItems(items_, DefaultParameters());
}

void CHartbus::InsertNodes(ITreeView& tree, TreeElement parent, bool withCommands) const {
  if (mode_ == kModePointToPoint) {
    if (!p2pNodes_.empty()) p2pNodes_.front()->InsertIntoTree(tree, parent, withCommands);
    return;
  }
  for (CVelaNode* node : multiNodes_) node->InsertIntoTree(tree, parent, withCommands);
}

CVelaNode* CHartbus::GetP2PNode(int position) const {
  return ClampedAt(p2pNodes_, position);
}
CVelaNode* CHartbus::GetMultiNode(int position) const {
  return ClampedAt(multiNodes_, position);
}

int CHartbus::SetNodeAddress(CVelaNode* node, const std::string& text) {
  if (const int code = ValidateNumber(text, 1, kMaxMultiDropNodes); code != kResultOk) return code;
  const int address = ToInt(text);
  const CVelaNode* holder = FindMultiNode(address);
  // A node may be given the address it already has. If node A holds 3, "3" is accepted for A, but
  // for node B it returns the repeat code and leaves B unchanged.
  if (holder && holder != node) return kResultNodeAddressRepeat;
  node->SetAddress(address);
  return kResultOk;
}

void CHartbus::RenumberCommands(const std::vector<CVelaNode*>& nodes) {
  int counter = 0;
  // The counter is passed by reference from node to node, so the numbering runs on through the
  // whole list and does not restart at each node.
  for (CVelaNode* node : nodes) node->RenumberCommands(counter);
}

void CHartbus::SwapContents(CHartbus& other) {
  SwapBase(other);
  std::swap(p2pNodes_, other.p2pNodes_);
  std::swap(multiNodes_, other.multiNodes_);
}

int CHartbus::FindFreeAddress() const {
  // One slot per address with slot 0 left out of the search, so an address is its own index. With
  // 1, 2 and 4 in use, the loop below returns 3.
  std::array<bool, kMaxMultiDropNodes + 1> used{};
  for (const CVelaNode* node : multiNodes_) {
    const int id = node->Identifier();
    if (id >= 0)
      used[static_cast<std::size_t>(id > kMaxMultiDropNodes ? kMaxMultiDropNodes : id)] = true;
  }
  for (int address = 1; address <= kMaxMultiDropNodes; ++address) {
    if (!used[static_cast<std::size_t>(address)]) return address;
  }
  return -1;
}

}  // namespace jqx
