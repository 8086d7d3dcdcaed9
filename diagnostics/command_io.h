// Command IO data without its window: the response data the gateway holds
// for one configured HART command, decoded field by field (all fields, or
// only those its byte entries pick), and the write commands' fields with
// their in-place edits and Write device data frame.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/bus_diagnosis.h"
#include "link/link.h"

namespace jqx {

class CVelaCommand;
class CVelaNode;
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
  bool fromDevice = false;  // the values came from a read of the device
  std::vector<ListRow> rows;
  std::vector<std::string> messages;
};

// The rows for a record, in the full or advanced display; blankTexts shows
// text and date fields empty (a record that was never read).
CommandData DecodeRecord(int hartNumber, const std::vector<std::uint8_t>& record,
                         const ByteEntrySelection& selection, const HartCatalogue& catalogue,
                         const LookupLibraries& libraries, bool blankTexts = false);

// What "Refresh" read from the gateway, before decoding: the record for the
// reply's data bytes. Nothing is asked for read index -1 (the write
// commands' fields show empty); a failed read leaves read false.
struct CommandRecord {
  bool asked = false;
  bool read = false;
  std::vector<std::uint8_t> bytes;
};

// Reads the data the gateway holds for the configured command with index
// readIndex, laid out for hartNumber. Bytes only: it runs on the link's
// worker, while the catalogue belongs to the window's thread. The write
// commands 17 to 19 read the command that returns the device's current
// values (12, 13, 16).
CommandRecord ReadCommandRecord(Link& link, int hartNumber, int readIndex);
// The rows of a record read for hartNumber, decoded on the thread that owns
// the catalogue.
CommandData DecodeCommandRecord(int hartNumber, const CommandRecord& record,
                                const ByteEntrySelection& selection, const HartCatalogue& catalogue,
                                const LookupLibraries& libraries);
// The index to read for a configured command: its own, or for 17 to 19 that
// of the node's command 12, 13 or 16 (-1 when the node has none).
int ReadIndexFor(const CVelaNode& node, const CVelaCommand& command);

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

inline constexpr const char* kFieldNotKnown =
    "The device's current value is not known; type it before Edit: ";

// The command IO data of one configured command as its window shows it:
// the rows of the last refresh (read on the link's worker with
// ReadCommandRecord, decoded in the window and handed over with Show), the
// in-place edits of the write commands, and the Write device data frame
// "Edit" sends. Editable
// rows and the frame's fields are found by the field each row shows, not by
// its position, so the advanced display (which lists fewer rows) edits and
// writes the same fields.
class CommandIoData {
 public:
  CommandIoData(int hartNumber, int commandIndex);

  int HartNumber() const { return hartNumber_; }
  int CommandIndex() const { return commandIndex_; }
  void Show(CommandData data);
  const CommandData& Data() const { return data_; }

  bool RowEditable(int row) const;
  // Keeps a typed value in its row when accepted.
  EditedValue CommitEdit(int row, const std::string& text);
  // 47 L 00 k payload S with the fields' current values; empty, with the
  // messages saying why, when a field was neither typed nor read from the
  // device or holds a character that cannot be packed.
  Bytes DeviceWrite(std::vector<std::string>& messages) const;

 private:
  const WriteField* FieldAt(int row) const;
  bool WriteAllowed(std::vector<std::string>& messages) const;

  int hartNumber_;
  int commandIndex_;
  CommandData data_;
  std::set<const WriteField*> typed_;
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
