// A HART slave device on the HART bus: its slave address and the commands
// polled on it.
#pragma once

#include <string>
#include <vector>

#include "model/registry.h"
#include "model/tree_view.h"
#include "model/xml_fwd.h"

namespace jqx {

class CVelaCommand;
class CVelaItem;
class IParamGrid;

class CVelaNode : public CVelaObject {
 public:
  // A node as read from a file: no items until loading adds them.
  CVelaNode() = default;
  // A named node with its (empty) slave-address item.
  explicit CVelaNode(const std::string& name);

  int RemoveCommand(CVelaCommand* command);
  CVelaCommand* GetCommand(int position) const;
  int GetCommandCount() const { return static_cast<int>(commands_.size()); }
  const std::vector<CVelaCommand*>& Commands() const { return commands_; }
  void AppendCommand(CVelaCommand* command);
  void AddItem(CVelaItem* item);
  CVelaItem* GetItem(int position) const;
  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  int Identifier() const { return identifier_; }
  void SetIdentifier(int identifier) { identifier_ = identifier; }

  int ShowItems(IParamGrid& grid) const;
  void SaveXml(XmlWriter& out) const;
  void LoadXml(XmlElement element);
  int Validate() const;
  // Creates a HART command with its default items and appends it.
  CVelaCommand* AddHartCommand(int hartNumber);
  void RenumberCommands(int& counter);
  // The command with that HART command number; none if absent.
  CVelaCommand* FindCommand(int hartNumber) const;
  // Address item, name "Node(address)" and identifier; address 0 disables
  // the item (point-to-point mode has no choice of address).
  void SetAddress(int address);
  void InsertIntoTree(ITreeView& tree, TreeElement parent, bool withCommands);
  // Every field and child, for recording changes (state_visit.cpp).
  void VisitState(StateVisitor& visitor) override;

 private:
  bool LoadCommand(XmlElement element);

  std::vector<CVelaCommand*> commands_;
  std::vector<CVelaItem*> items_;
  int itemCount_ = 0;
  std::string name_;
  int identifier_ = 0;
};

// "Node(address)".
std::string NodeName(int address);

}  // namespace jqx
