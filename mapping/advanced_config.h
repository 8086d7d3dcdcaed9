// Advanced per-byte configuration: which response fields of a command are
// mapped to their own receive addresses. The selection is edited in the
// catalogue's response-field table and stored as the command's byte entries.
#pragma once

#include <string>

namespace jqx {

class CVelaCommand;
class HartCatalogue;

// Whether a mapped field has been removed in the advanced editor at any time
// in this program run.
bool FieldRemovedEver();
void NoteFieldRemoved();
void ResetFieldRemoved();

// Number of byte entries the command has room for (positions 15 onward).
int EntryCapacity(const CVelaCommand& command);

// "The selection has N fields; this command has room for M."
std::string TooManyFieldsMessage(int fields, int capacity);

// The selection a command starts with: with a receive length of 0, every
// 4-byte field (swapped) unless the command had byte entries before; with a
// length R of 1 or more, "Command Status" (when R > 1) and the fields that
// fit into R bytes after the two status bytes.
void ApplyDefaultSelection(HartCatalogue& catalogue, int hartNumber, int receiveLength,
                           int firstEntryLength);

// The command's "Configuration Mode" becomes "Advanced": its receive block
// is given up for the default selection of fields. Returns 0, or 8 with a
// message (and nothing changed) when the selection does not fit the command.
// The caller notes the choice on the product (NoteAdvancedChosen).
int SwitchToAdvanced(CVelaCommand& command, HartCatalogue& catalogue);

// What the advanced editor needs to know about the command before it opens.
struct AdvancedSession {
  int hartNumber = 0;
  int previousReceiveLength = 0;
  int previousFirstLength = 0;
  int capacity = 0;
  // Entries at byte ranges the catalogue does not list, beyond the spare
  // records that keep such entries: storing the result would drop them.
  int entriesNotShown = 0;
};

// Before the editor opens: remembers the receive length and the first
// entry's length and loads the table from the command's byte entries. The
// command is not changed. An entry whose byte range the catalogue does not
// list is kept in a spare record with its own range.
AdvancedSession PrepareAdvancedConfig(const CVelaCommand& command, HartCatalogue& catalogue);
// Whether a record is a spare one holding an entry the catalogue does not
// list.
bool IsSpareRecord(const HartCatalogue& catalogue, int hartNumber, int record);

// The editor was confirmed: its selection becomes the command's byte
// entries and the receive block is given up. Returns what
// RebuildByteEntries returns; the table is cleared in either case.
int StoreAdvancedConfig(CVelaCommand& command, HartCatalogue& catalogue);
// The editor was cancelled: the table is cleared, the command untouched.
void DiscardAdvancedConfig(const CVelaCommand& command, HartCatalogue& catalogue);

// Writes the table's selection into the command's byte entries and clears
// the selection. Returns 0, or 8 with a message (entries unchanged) when the
// selection does not fit the command.
int RebuildByteEntries(CVelaCommand& command, HartCatalogue& catalogue);

}  // namespace jqx
