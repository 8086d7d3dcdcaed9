// The readable source table of the HART command catalogue: one response
// field per line, "command<TAB>name<TAB>start<TAB>count<TAB>description";
// lines starting with '#' are comments.
#pragma once

#include <string>
#include <vector>

namespace jqx::data {

struct FieldRow {
  int command = 0;
  std::string name;
  int start = 0;
  int count = 0;
  std::string description;
};

// Reads the table; false with a message naming the line when it is malformed.
bool ReadFieldTable(const std::string& path, std::vector<FieldRow>& rows, std::string* error);

}  // namespace jqx::data
