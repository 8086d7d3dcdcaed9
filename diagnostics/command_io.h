// Command IO data without its window: the response data the gateway holds
// for one configured HART command, decoded field by field (all fields, or
// only those its byte entries pick), and the write commands' fields with
// their in-place edits and Write device data frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "diagnostics/bus_diagnosis.h"
#include "link/link.h"

namespace jqx {

class CVelaCommand;
class HartCatalogue;
class LookupLibraries;

// Which response fields an advanced command maps: its byte entries' offsets
// and swap flags.
struct ByteEntrySelection {
  int advanced = 0;  // choice position of "Configuration Mode": 1 advanced, 0 basic, -1
  int count = 0;
  std::vector<std::pair<int, int>> entries;  // offset, swap
};
ByteEntrySelection SelectionFor(const CVelaCommand& command);

// Response record sizes (with the two status bytes); 0 for other commands.
int RecordSize(int hartNumber);
// The received response code mapped onto the response-code text table.
int MapResponseCode(int hartNumber, int code);
std::string CommStatusText(int value);
std::string ResponseCodeText(int mapped);
std::string AlarmSelectionText(int value);
std::string TransferFunctionText(int value);

// The record for the reply data bytes (status, response code, data...).
std::vector<std::uint8_t> ParseRecord(int hartNumber, const std::vector<std::uint8_t>& data);

struct CommandData {
  bool shown = false;
  std::vector<ListRow> rows;
  std::vector<std::string> messages;
};

// The rows for a record, in the full or advanced display.
CommandData DecodeRecord(int hartNumber, const std::vector<std::uint8_t>& record,
                         const ByteEntrySelection& selection, const HartCatalogue& catalogue,
                         const LookupLibraries& libraries);

// "Refresh": reads the command's data from the gateway (commands 17 to 19
// show their empty fields without a request).
CommandData RefreshCommandData(Link& link, int hartNumber, int commandIndex,
                               const ByteEntrySelection& selection, const HartCatalogue& catalogue,
                               const LookupLibraries& libraries);

// Which buttons the window offers for a command.
bool EditAllowed(int hartNumber);
bool RefreshAllowed(int hartNumber);

// A typed value as the row keeps it; the message when refused.
struct EditedValue {
  bool ok = false;
  std::string text;
  std::string message;
};

struct WriteField;

// The command IO data of one configured command as its window shows it:
// the rows of the last refresh (decoded on the link's worker with
// RefreshCommandData and handed over with Show), the in-place edits of the
// write commands, and the Write device data frame "Edit" sends. Editable
// rows and the frame's fields are found by the field each row shows, not by
// its position, so the advanced display (which lists fewer rows) edits and
// writes the same fields.
class CommandIoData {
 public:
  CommandIoData(int hartNumber, int commandIndex);

  int HartNumber() const { return hartNumber_; }
  int CommandIndex() const { return commandIndex_; }
  void Show(CommandData data) { data_ = std::move(data); }
  const CommandData& Data() const { return data_; }

  bool RowEditable(int row) const;
  // Keeps a typed value in its row when accepted.
  EditedValue CommitEdit(int row, const std::string& text);
  // 47 L 00 k payload S with the fields' current values.
  Bytes DeviceWrite(std::vector<std::string>& messages) const;

 private:
  const WriteField* FieldAt(int row) const;

  int hartNumber_;
  int commandIndex_;
  CommandData data_;
};

// dd-mm-yyyy with day, month and year clamped; the date bytes.
struct ParsedDate {
  bool ok = false;
  std::string text;
  std::uint8_t day = 0, month = 0, year = 0;
};
ParsedDate ParseDate(const std::string& text);

// Groups of four trailing spaces become "????".
std::string TrailingGroupRule(const std::string& text);

}  // namespace jqx
