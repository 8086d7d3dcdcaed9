// The Command element of the configuration file.
#include <algorithm>

#include "model/command.h"
#include "model/format_state.h"
#include "model/item.h"
#include "model/xml_util.h"
#include "model/xml_writer.h"

namespace jqx {
namespace {

constexpr int kBlankItemsAfterLoad = 30;  // positions 11 to 40

// Position 0 of a command read from a version-1 file, which did not store it.
CVelaItem* SynthesizedConfigMode() {
  CVelaItem* item = NewItem();
  item->Name = kConfigModeName;
  item->CurrentVal = "Basic";
  item->Combo = {"Basic", "Advanced"};
  item->Ref =
      "Basic: Set the command of all byte configuration \r\n Advanced: Set the order of a single "
      "byte configuration";
  item->State = item->SavedState = kStateChoice;
  item->Enable = 1;
  return item;
}

}  // namespace

void CVelaCommand::SaveXml(XmlWriter& out) const {
  out.Open("Command", name_);
  out.Leaf("CommandType", commandType_);
  out.Open("ItemList", "ItemList");
  // Only the items the command has: a command read from a damaged file with
  // fewer items is written back as it was, not padded with repeats.
  const int shown = std::min<int>(kGridItemCount, static_cast<int>(items_.size()));
  const bool version1 = FileFormat().flag == 1;
  for (int position = version1 ? 1 : 0; position < shown; ++position) {
    items_[static_cast<std::size_t>(position)]->SaveXml(out);
  }
  if (!version1) {
    const int entries = ByteEntryCount();
    for (int k = 0; k < entries; ++k) {
      items_[static_cast<std::size_t>(kPosFirstByteEntry + k)]->SaveByteXml(out);
    }
  }
  out.Close();
  out.Leaf("CommandID", hartNumber_);
  out.Close();
}

// Byte entries beyond the new command's positions get positions of their
// own, up to what the gateway can hold; any further ones are not read.
void CVelaCommand::LoadByteEntry(int index, XmlElement element) {
  if (index >= kMaxByteEntries) return;
  GrowTo(kPosFirstByteEntry + index + 1);
  GetItem(kPosFirstByteEntry + index)->LoadByteXml(element);
}

void CVelaCommand::LoadItems(XmlElement itemList) {
  // The items read and the blank ones after them, in one allocation.
  items_.reserve(items_.size() + 1 + kGridItemCount + kBlankItemsAfterLoad);
  int count = 0;
  if (LoadingVersion1File()) {
    FileFormat().flag = 1;
    AddItem(SynthesizedConfigMode());
    count = 1;
  }
  for (XmlElement element = FirstChild(itemList); element;
       element = NextSibling(element), ++count) {
    if (count >= kGridItemCount) {
      LoadByteEntry(count - kGridItemCount, element);
      continue;
    }
    CVelaItem* item = NewItem();
    item->LoadXml(element);
    if (item->Name == "Mode of outputting commands") item->Name = "Command output mode";
    AddItem(item);
    if (count + 1 == kGridItemCount) {
      for (int i = 0; i < kBlankItemsAfterLoad; ++i) AddItem(NewItem());
      if (IsAdvanced()) ByteEntry(*GetItem(kPosFirstByteEntry)).SetLength("1");
    }
  }
}

}  // namespace jqx
