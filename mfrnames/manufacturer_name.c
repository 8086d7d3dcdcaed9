/* libSeldwyn: HART manufacturer identification code -> company name. The
 * one export returns text owned by the library, valid while it is loaded. */
#include "mfrnames/manufacturer_table.h"

__attribute__((visibility("default"))) const char* GetHartCommanyNameByIndex(int code) {
  int row;
  for (row = 0; row < MANUFACTURER_ROW_COUNT; ++row) {
    if (kManufacturerRows[row].code == code) return kManufacturerRows[row].name;
  }
  return "(null)";
}
