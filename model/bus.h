// A network side of the gateway: an ordered parameter list, a mode, and the
// generic node and command lists (empty for both buses of this product).
#pragma once

#include <string>
#include <vector>

#include "model/registry.h"
#include "model/tree_view.h"
#include "model/xml_fwd.h"

namespace jqx {

class CVelaItem;
class CVelaNode;
class CVelaCommand;
class IParamGrid;

class CVelaBus : public CVelaObject {
 public:
  static constexpr int kInitialMode = 3;

  virtual int GetCommandCount() const { return 0; }
  CVelaCommand* GetCommand(int position) const;
  CVelaItem* GetItem(int position) const;
  const std::string& GetName() const { return name_; }
  // Adds the generic nodes and commands under parent.
  void BuildTree(ITreeView& tree, TreeElement parent) const;
  // Shows the parameters from grid row 0; returns the number of rows.
  virtual int ShowItems(IParamGrid& grid);
  virtual int CanAddNode() const { return 1; }
  virtual int CanAddCommand() const { return 1; }
  void AddItem(CVelaItem* item);
  int GetMode() const { return mode_; }
  virtual void SetMode(int mode) { mode_ = mode; }
  virtual void SaveXml(XmlWriter& out) const = 0;
  virtual void LoadXml(XmlElement root) = 0;
  // The bus's element under a file's root; none when the file lacks it.
  virtual XmlElement FindIn(XmlElement root) const = 0;
  virtual int GetItemCode(int position) const;
  int GetItemInt(int position) const;
  int SelectItemChoice(int position, int choice);
  int SetItemInt(int position, int value);
  virtual void BuildDefault();
  // The first node of list whose identifier (slave address) equals key.
  static CVelaNode* FindNodeIn(const std::vector<CVelaNode*>& list, int key);
  const std::vector<CVelaItem*>& Items() const { return items_; }
  // Every field and child, for recording changes (state_visit.cpp).
  void VisitState(StateVisitor& visitor) override;

 protected:
  // Exchanges the contents of the base part with other.
  void SwapBase(CVelaBus& other);

  std::vector<CVelaCommand*> commands_;
  std::vector<CVelaNode*> nodes_;
  std::vector<CVelaItem*> items_;
  std::string name_;
  int mode_ = kInitialMode;
};

// Shows items in consecutive grid rows from firstRow; returns the next row.
int ShowItemList(IParamGrid& grid, const std::vector<CVelaItem*>& items, int firstRow);

}  // namespace jqx
