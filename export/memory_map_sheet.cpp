/*
 * Lays the memory ranges of the product's HART bus out as a table, with titles in row 1 and one
 * range per row from row 2, in the order ListMemoryRanges returns them.
 */
#include "export/memory_map_sheet.h"

#include "mapping/memory_map.h"
#include "model/product.h"
#include "model/sheet_export.h"

namespace jqx {

void WriteMemoryMap(const CProductZP480& product, ISheet& sheet) {
  int column = 1;
  // The fixed column numbers below follow this order, so a title moved here needs its column moved
  // too.
  for (const char* title : {"Area", "First address", "Last address", "First register", "Registers",
                            "Node address", "HART command", "Content", "Overlap"}) {
    sheet.WriteText(1, column++, title);
  }
  int row = 2;
  for (const MemoryRange& range : ListMemoryRanges(product.Hartbus())) {
    sheet.WriteText(row, 1, range.area == MemoryRange::Area::kSend ? "Send" : "Receive");
    sheet.WriteNumber(row, 2, static_cast<double>(range.first));
    sheet.WriteNumber(row, 3, static_cast<double>(range.last));
    sheet.WriteNumber(row, 4, static_cast<double>(range.FirstRegister()));
    sheet.WriteNumber(row, 5, static_cast<double>(range.RegisterCount()));
    sheet.WriteNumber(row, 6, range.nodeAddress);
    sheet.WriteNumber(row, 7, range.hartNumber);
    sheet.WriteText(row, 8, range.content);
    // Ranges without an overlap leave column 9 empty.
    if (range.overlaps) sheet.WriteText(row, 9, "Overlaps");
    ++row;
  }
}

}  // namespace jqx
