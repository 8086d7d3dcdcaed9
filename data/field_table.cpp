/*
 * Reads the tab-separated field table line by line into rows. Each line that is neither empty nor
 * a comment is split into five parts, whose numeric ones must pass ParseNumber. The first bad line
 * ends the read, and rows appended before it stay in the caller's vector.
 */
#include "data/field_table.h"

#include <fstream>
#include <sstream>

namespace jqx::data {
namespace {

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> parts;
  std::stringstream stream(line);
  // getline yields no empty part after a final tab, so a row with an empty description has four
  // parts and is refused.
  std::string part;
  while (std::getline(stream, part, '\t')) parts.push_back(part);
  return parts;
}

bool ParseNumber(const std::string& text, int& value) {
  // Digits only, so signs and spaces are refused; at most six of them, so stoi can't overflow and
  // throw.
  if (text.empty() || text.size() > 6 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  value = std::stoi(text);
  return true;
}

}  // namespace

bool ReadFieldTable(const std::string& path, std::vector<FieldRow>& rows, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot open " + path;
    return false;
  }
  std::string line;
  // Skipped lines are counted too, so the number in the message matches the file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> parts = SplitTabs(line);
    FieldRow row;
    if (parts.size() != 5 || !ParseNumber(parts[0], row.command) ||
        !ParseNumber(parts[2], row.start) || !ParseNumber(parts[3], row.count)) {
      if (error) *error = path + ":" + std::to_string(number) + ": malformed row";
      return false;
    }
    row.name = parts[1];
    row.description = parts[4];
    rows.push_back(row);
  }
  return true;
}

}  // namespace jqx::data
