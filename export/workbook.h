// The configuration as an .xlsx workbook: the sheets "Fieldbus", "HART
// Channel", "Commands list", "Advanced Configuration" and "Memory map".
#pragma once

#include <string>

namespace jqx {

class CProductZP480;

inline constexpr const char* kWorkbookFileType = "Excel File(*.xlsx)";

// The chosen file name with ".xlsx" added when it does not end with it.
std::string WorkbookPath(const std::string& chosen);

// Writes the workbook to path the way configurations are saved, so a
// failure leaves any previous file as it was; 1 on success, 0 with the cause
// in error.
int ExportWorkbook(const CProductZP480& product, const std::string& path, std::string* error);

}  // namespace jqx
