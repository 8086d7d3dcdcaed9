// The fields each configuration object keeps, in the order of its slots.
#include "model/command.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"
#include "model/profibus.h"
#include "model/state_visitor.h"

namespace jqx {

void CVelaItem::VisitState(StateVisitor& visitor) {
  // Slots count from 0 and identify a field together with its owner, so each must stay unique
  // within the object. A field not handed over here is invisible to every visitor.
  enum { kCombo, kRef, kName, kCurrent, kState, kEnable, kSaved, kSavedState, kSavedEnable };
  visitor.Field(*this, kCombo, Combo);
  visitor.Field(*this, kRef, Ref);
  visitor.Field(*this, kName, Name);
  visitor.Field(*this, kCurrent, CurrentVal);
  visitor.Field(*this, kState, State);
  visitor.Field(*this, kEnable, Enable);
  visitor.Field(*this, kSaved, SavedVal);
  visitor.Field(*this, kSavedState, SavedState);
  visitor.Field(*this, kSavedEnable, SavedEnable);
}

void CVelaNode::VisitState(StateVisitor& visitor) {
  enum { kCommands, kItems, kItemCount, kName, kIdentifier };
  // List refills commands_ with whatever the visitor leaves in the list, then visits those
  // commands, so a visitor that writes can change which commands the node has.
  visitor.List(*this, kCommands, commands_);
  visitor.List(*this, kItems, items_);
  // The count is stored apart from the list, so both are handed over; restoring one alone could
  // leave them disagreeing.
  visitor.Field(*this, kItemCount, itemCount_);
  visitor.Field(*this, kName, name_);
  visitor.Field(*this, kIdentifier, identifier_);
}

void CVelaCommand::VisitState(StateVisitor& visitor) {
  enum { kItems, kItemCount, kName, kType, kHartNumber, kIndex };
  visitor.List(*this, kItems, items_);
  visitor.Field(*this, kItemCount, itemCount_);
  visitor.Field(*this, kName, name_);
  visitor.Field(*this, kType, commandType_);
  visitor.Field(*this, kHartNumber, hartNumber_);
  visitor.Field(*this, kIndex, commandIndex_);
}

// The base part's slots come first; the derived buses number theirs after.
void CVelaBus::VisitState(StateVisitor& visitor) {
  enum { kCommands, kNodes, kItems, kName, kMode };
  visitor.List(*this, kCommands, commands_);
  visitor.List(*this, kNodes, nodes_);
  visitor.List(*this, kItems, items_);
  visitor.Field(*this, kName, name_);
  visitor.Field(*this, kMode, mode_);
}

void CHartbus::VisitState(StateVisitor& visitor) {
  // The base part and this part share one owner, and the base uses slots 0 to 4. Starting at 16
  // leaves 5 to 15 free for new base fields.
  enum { kPointToPoint = 16, kMultiDrop };
  CVelaBus::VisitState(visitor);
  visitor.List(*this, kPointToPoint, p2pNodes_);
  visitor.List(*this, kMultiDrop, multiNodes_);
}

void CProfilebus::VisitState(StateVisitor& visitor) {
  enum { kModbus = 16, kCommon, kProfibus };
  CVelaBus::VisitState(visitor);
  visitor.List(*this, kModbus, modbusList_);
  visitor.List(*this, kCommon, commonList_);
  visitor.List(*this, kProfibus, profibusList_);
  // The mode item has no slot because it is not a list entry that could be exchanged; only its own
  // fields are visited.
  visitor.Child(modeItem_);
}

void CVelaProduct::VisitState(StateVisitor& visitor) {
  enum { kBusCount, kFormat, kLoadedVersion };
  visitor.Field(*this, kBusCount, busCount_);
  visitor.Field(*this, kFormat, format_.flag);
  visitor.Field(*this, kLoadedVersion, format_.loadedVersion);
  // The buses are visited without a slot for buses_ itself, so a visitor can change what a bus
  // holds but not which buses there are. Every entry must be non-null.
  for (CVelaBus* bus : buses_) visitor.Child(*bus);
}

}  // namespace jqx
