// Writes the binary HART command catalogue from the readable field table:
// make_catalogue TABLE.tsv OUTPUT.bin
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "data/catalogue_writer.h"
#include "data/field_table.h"

// Turns the field table into the binary catalogue in one pass: read, check the command numbers,
// build, write. It returns 2 for wrong usage and 1 for a failed step.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_catalogue TABLE.tsv OUTPUT.bin\n";
    return 2;
  }
  std::vector<jqx::data::FieldRow> rows;
  std::string error;
  if (!jqx::data::ReadFieldTable(argv[1], rows, &error)) {
    std::cerr << error << '\n';
    return 1;
  }
  for (const auto& row : rows) {
    if (row.command > 254) {
      std::cerr << "command number " << row.command << " is above 254\n";
      return 1;
    }
  }
  const std::vector<std::uint8_t> bytes = jqx::data::BuildCatalogue(rows);
  // Opened only now, so a refused table leaves an existing output file untouched.
  std::ofstream out(argv[2], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the check after it also catches a late write error.
  out.close();
  if (!out) {
    std::cerr << "cannot write " << argv[2] << '\n';
    return 1;
  }
  return 0;
}
