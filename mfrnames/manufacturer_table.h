/* The constant manufacturer table of the manufacturer name library. */
#ifndef JQX_MANUFACTURER_TABLE_H
#define JQX_MANUFACTURER_TABLE_H

#define MANUFACTURER_ROW_COUNT 717

struct ManufacturerRow {
  int code;
  const char* name;
};

extern const struct ManufacturerRow kManufacturerRows[MANUFACTURER_ROW_COUNT];

#endif
