/* libMorvane: HART engineering unit code -> unit name. The one export
 * returns text owned by the library, valid while it is loaded. */
#include "unittext/unit_table.h"

__attribute__((visibility("default"))) const char* GetEngineerUnitCodeStr(int code) {
  int row;
  for (row = 0; row < UNIT_ROW_COUNT; ++row) {
    if (kUnitRows[row].code == code) return kUnitRows[row].text;
  }
  return "(null)";
}
