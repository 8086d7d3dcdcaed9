/*
 * Lists where two configurations differ, field by field, as lines for the user. ImageFields
 * flattens each product into a Fields table of texts keyed by place and name, and
 * CompareWithGateway matches the two tables by key. Only what is put into the table is compared,
 * so a new setting goes unnoticed until one of the Add functions covers it. An empty result means
 * that the tables agree.
 */
#include "link/verify.h"

#include <map>
#include <utility>

#include "model/command.h"
#include "model/decimal.h"
#include "model/item.h"
#include "model/node.h"
#include "model/product.h"

namespace jqx {
namespace {

// (where, what) -> value, in the order the fields were added.
class Fields {
 public:
  // The first value for a key stays; a repeat is ignored and leaves the order alone, so each key
  // is listed once.
  void Add(const std::string& where, const std::string& what, const std::string& value) {
    const auto key = std::make_pair(where, what);
    if (values_.emplace(key, value).second) order_.push_back(key);
  }
  const std::vector<std::pair<std::string, std::string>>& Order() const { return order_; }
  // The pointer leads into the table and lasts only as long as it does; null means the key is
  // absent.
  const std::string* Find(const std::pair<std::string, std::string>& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> values_;
  std::vector<std::pair<std::string, std::string>> order_;
};

// The one-based rows of each fieldbus mode's list that the image carries.
std::vector<int> CarriedRows(int mode) {
  switch (mode) {
    case kModeModbusSlave:
      return {1, 2, 3, 4, 5, 6, 7, 8, 9};
    case kModeUserConfig:
      return {1, 2, 3, 4, 5};
    case kModeProfibusSlave:
      return {4, 5, 6};
    default:
      return {};
  }
}

void AddFieldbus(const CProfilebus& bus, Fields& fields) {
  const char* mode = FieldbusModeText(bus.GetMode());
  // A mode without a text is shown by its number, so it can still be compared.
  fields.Add("Fieldbus", "Mode", mode ? mode : ToText(bus.GetMode()));
  const std::vector<CVelaItem*>* list = bus.CurrentList();
  if (!list) return;
  for (int row : CarriedRows(bus.GetMode())) {
    // Rows count from one and the list from zero: row 4 is index 3. Rows beyond a shorter list are
    // left out.
    if (row - 1 < static_cast<int>(list->size())) {
      const CVelaItem* item = (*list)[static_cast<std::size_t>(row - 1)];
      fields.Add("Fieldbus", item->Name, item->CurrentVal);
    }
  }
}

std::string Number(const CVelaCommand& command, int position) {
  // Reads the item as an integer and writes it out afresh, so the comparison is of values and not
  // of how the texts were typed.
  return ToText(command.GetItemInt(position));
}

void AddCommand(const CVelaCommand& command, const std::string& where, Fields& fields) {
  fields.Add(where, "HART command number", ToText(command.HartNumber()));
  for (int position : {kPosConfigMode, kPosOutputMode}) {
    const CVelaItem* item = command.GetItem(position);
    if (item) fields.Add(where, item->Name, item->CurrentVal);
  }
  for (int position : {kPosSendAddress, kPosSendBytes}) {
    fields.Add(where, DefaultItemName(position), Number(command, position));
  }
  // A plain command has one receive area and ends here; an advanced one describes its received
  // data by byte entries instead.
  if (!command.IsAdvanced()) {
    for (int position : {kPosReceiveAddress, kPosReceiveBytes}) {
      fields.Add(where, DefaultItemName(position), Number(command, position));
    }
    return;
  }
  // Entries are labelled from 1. The whole entry becomes one text, so a change to its offset,
  // length, address or swap shows as a single difference.
  for (int k = 0; k < command.ByteEntryCount(); ++k) {
    const ConstByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    fields.Add(where, "Byte entry " + ToText(k + 1),
               "offset " + ToText(ToInt(entry.Offset())) + ", length " +
                   ToText(ToInt(entry.Length())) + ", address " + ToText(ToInt(entry.Address())) +
                   (entry.Swap() ? ", swapped" : ""));
  }
}

Fields ImageFields(const CProductZP480& product) {
  Fields fields;
  AddFieldbus(product.Fieldbus(), fields);
  for (const CVelaItem* item : product.Hartbus().Items()) {
    fields.Add("HART Channel", item->Name, item->CurrentVal);
  }
  for (const CVelaNode* node : product.Hartbus().CurrentNodes()) {
    int k = 0;
    for (const CVelaCommand* command : node->Commands()) {
      // Nodes are matched by the name made from their identifier, commands by their position
      // within the node. A command inserted first on one side therefore shifts the rest: its
      // command 2 is compared with the other side's command 2, which was meant as the next one.
      AddCommand(*command, NodeName(node->Identifier()) + " command " + ToText(++k), fields);
    }
  }
  return fields;
}

// A null side prints as (none), which tells a missing field from an empty value.
std::string Difference(const std::pair<std::string, std::string>& key, const std::string* ours,
                       const std::string* theirs) {
  return key.first + ": " + key.second + ": ours " + (ours ? *ours : "(none)") +
         ", the gateway's " + (theirs ? *theirs : "(none)");
}

}  // namespace

std::vector<std::string> CompareWithGateway(const CProductZP480& ours,
                                            const CProductZP480& gateway) {
  const Fields mine = ImageFields(ours);
  const Fields theirs = ImageFields(gateway);
  std::vector<std::string> differences;
  // The first pass reports changed fields and those the gateway lacks, in our order; the second
  // adds those that only the gateway has. Find on a table's own key is never null, since Add fills
  // map and order together.
  for (const auto& key : mine.Order()) {
    const std::string* other = theirs.Find(key);
    if (!other || *other != *mine.Find(key)) {
      differences.push_back(Difference(key, mine.Find(key), other));
    }
  }
  for (const auto& key : theirs.Order()) {
    if (!mine.Find(key)) differences.push_back(Difference(key, nullptr, theirs.Find(key)));
  }
  return differences;
}

}  // namespace jqx
