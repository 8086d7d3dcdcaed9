/*
 * Writes a configuration as an .xlsx workbook of five sheets. ExportWorkbook lets the library
 * build it in a scratch file, reads the bytes back, deletes the scratch file and passes the bytes
 * to WriteFileSafely, so a workbook that fails to build never reaches the chosen path.
 * WorkbookPath only completes the name; ExportWorkbook uses its path as given.
 */
#include "export/workbook.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "export/memory_map_sheet.h"
#include "export/xlsx_sheet.h"
#include "model/command.h"
#include "model/file_io.h"
#include "model/product.h"
#include "model/sheet_export.h"

namespace jqx {
namespace {

constexpr double kWideColumn = 28;
constexpr double kNarrowColumn = 16;

// Row 1 of "Commands list": the slave address, the HART command number and
// the names of item positions 0 to 14.
void WriteCommandTitles(XlsxSheet& sheet) {
  sheet.WriteText(1, 1, "Slave address");
  sheet.WriteText(1, 2, "HART command");
  for (int position = 0; position <= 14; ++position) {
    const std::string name = DefaultItemName(position);
    // Two columns come before the items, so position 0 lands in column 3 and position 14 in column
    // 17. A position without a default name is titled by its number.
    sheet.WriteText(1, 3 + position,
                    name.empty() ? "Unused position " + std::to_string(position) : name);
  }
}

bool EndsWithXlsx(const std::string& name) {
  // Without this test the subtraction below would wrap around for a shorter name.
  if (name.size() < 5) return false;
  std::string tail = name.substr(name.size() - 5);
  // Taking unsigned char matters: tolower is undefined for the negative values a plain char may
  // hold in a non-ASCII name.
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".xlsx";
}

// Fills a new workbook at path; false with the cause in error.
bool WriteWorkbook(const CProductZP480& product, const std::string& path, std::string* error) {
  const XlsxLibrary* library = LoadXlsxLibrary(error);
  if (!library) return false;
  lxw_workbook* workbook = library->workbook_new(path.c_str());
  if (!workbook) {
    if (error) *error = "Cannot create the workbook " + path;
    return false;
  }
  XlsxSheet fieldbus(*library, workbook, "Fieldbus", kWideColumn);
  XlsxSheet hart(*library, workbook, "HART Channel", kWideColumn);
  XlsxSheet commands(*library, workbook, "Commands list", kNarrowColumn);
  XlsxSheet advanced(*library, workbook, "Advanced Configuration", kNarrowColumn);
  XlsxSheet memory(*library, workbook, "Memory map", kNarrowColumn);
  ExportFieldbus(product, fieldbus);
  ExportHartbus(product, hart);
  WriteCommandTitles(commands);
  ExportNodes(product, commands, advanced);
  WriteMemoryMap(product, memory);
  std::string sheetError;
  // Keeps the first error in sheet order, read before the workbook is closed.
  for (const XlsxSheet* sheet : {&fieldbus, &hart, &commands, &advanced, &memory}) {
    if (sheetError.empty()) sheetError = sheet->FirstError();
  }
  // Closed even after a sheet error, because closing is also what frees the workbook. A sheet's
  // error is reported in preference to the one from closing.
  const lxw_error closed = library->workbook_close(workbook);
  if (!sheetError.empty() || closed != LXW_NO_ERROR) {
    if (error) *error = sheetError.empty() ? library->lxw_strerror(closed) : sheetError;
    return false;
  }
  return true;
}

}  // namespace

std::string WorkbookPath(const std::string& chosen) {
  return EndsWithXlsx(chosen) ? chosen : chosen + ".xlsx";
}

int ExportWorkbook(const CProductZP480& product, const std::string& path, std::string* error) {
  // The library writes to a path of its own choosing, so the workbook is
  // built in a scratch file and then saved like any other file.
  const char* folder = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to /tmp. mkostemp replaces the six X characters in place,
  // so scratch then holds the real name.
  std::string scratch = std::string(folder && *folder ? folder : "/tmp") + "/jqx-workbook-XXXXXX";
  const int fd = mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "Cannot write " + path + ": no scratch file: " + std::strerror(errno);
    return 0;
  }
  // Only the name is needed from here on, since the library opens the file itself.
  close(fd);
  std::string why;
  std::string bytes;
  const bool built = WriteWorkbook(product, scratch, &why) && ReadWholeFile(scratch, bytes, &why);
  // Runs whether or not the build succeeded; the bytes are already in memory by then.
  unlink(scratch.c_str());
  if (!built) {
    if (error) *error = "Cannot write " + path + ": " + why;
    return 0;
  }
  return WriteFileSafely(path, bytes, error) ? 1 : 0;
}

}  // namespace jqx
