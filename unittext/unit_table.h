/* The constant unit table of the unit text library. */
#ifndef JQX_UNIT_TABLE_H
#define JQX_UNIT_TABLE_H

#define UNIT_ROW_COUNT 355
#define UNIT_TEXT_MAX 100 /* 99 characters and the terminating zero */

struct UnitRow {
  int code;
  char text[UNIT_TEXT_MAX];
};

extern const struct UnitRow kUnitRows[UNIT_ROW_COUNT];

#endif
