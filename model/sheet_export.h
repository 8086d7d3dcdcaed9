// The configuration written into spreadsheet sheets: the fieldbus, the HART
// bus parameters, one row per command, and the byte mapping of advanced
// commands. Rows and columns count from 1.
#pragma once

#include <string>

namespace jqx {

class CProductZP480;

class ISheet {
 public:
  virtual ~ISheet() = default;
  virtual void WriteText(int row, int column, const std::string& text) = 0;
  virtual void WriteNumber(int row, int column, double value) = 0;
};

// A plain decimal value as a number, anything else as text; nothing for an
// empty value.
void WriteValue(ISheet& sheet, int row, int column, const std::string& value);

// "Mode" and the current mode's text in column 1, then the current mode's
// parameters from column 2: names in row 1, values in row 2.
void ExportFieldbus(const CProductZP480& product, ISheet& sheet);

// The HART bus parameters from column 1: names in row 1, values in row 2.
void ExportHartbus(const CProductZP480& product, ISheet& sheet);

// One row per command of the current node list from row 2 on (slave
// address, HART command number, positions 0 to 14; positions 6 to 9 left
// empty for advanced commands), and on the advanced sheet one block per
// command with byte entries in use, the first starting in row 1.
void ExportNodes(const CProductZP480& product, ISheet& commands, ISheet& advanced);

// The byte label of an advanced entry: "Command Status" for offset 63, the
// offset for one byte, otherwise "first-last".
std::string ByteEntryLabel(int offset, int length);

}  // namespace jqx
