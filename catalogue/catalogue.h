// The HART command catalogue: for each HART command number 0 to 254, the
// fields of its response (start byte, byte count, label, description), read
// once from the catalogue file, plus the response-field table that the
// advanced per-byte configuration works in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jqx {

inline constexpr int kCatalogueCommands = 255;  // HART command numbers 0 to 254
inline constexpr int kRecordsPerCommand = 40;
inline constexpr int kMaxCatalogueFields = 36;  // records 0 to 35
inline constexpr int kCommandStatusRecord = 36;
inline constexpr int kCommandStatusStart = 63;
inline constexpr int kCommandStatusLength = 2;
inline constexpr const char* kCatalogueFileName = "HART_command_desc.bin";
inline constexpr const char* kCatalogueOpenFailed = "open bin file failed!";
inline constexpr const char* kCatalogueBadForm = "bad form file!";

// One record of the response-field table. Start byte and byte count come
// from the catalogue; selected, swap and address are working fields.
struct FieldRecord {
  int selected = 0;
  int swap = 0;
  int startByte = 0;
  int byteCount = 0;
  int address = 0;
};

class HartCatalogue {
 public:
  // Reads the catalogue file's bytes. Every offset and count is checked
  // against the size; a damaged file is refused whole (false) and the
  // catalogue keeps what it held.
  bool Parse(const std::vector<std::uint8_t>& bytes);

  // Fields of a command (0 to 36); 0 for a number outside 0 to 254.
  int FieldCount(int command) const;
  // Record 0 to 39 of a command's block; writable working fields. Numbers
  // outside the table are clamped to it.
  FieldRecord& Record(int command, int record);
  const FieldRecord& Record(int command, int record) const;
  // Label and description of field 0 to 35; empty outside.
  const std::string& FieldLabel(int command, int field) const;
  const std::string& FieldDescription(int command, int field) const;
  // The first record whose start byte equals start; -1 when none.
  int FindFieldByStart(int command, int start) const;
  int& MappedBlockCount(int command);

  // Record 36 of every command becomes the "Command Status" pseudo-field.
  void ResetCommandStatus();

 private:
  struct Block {
    int fieldCount = 0;
    int mappedBlocks = 0;
    std::array<FieldRecord, kRecordsPerCommand> records{};
    // One of each per field: most commands have few.
    std::vector<std::string> labels;
    std::vector<std::string> descriptions;
  };
  static bool ValidCommand(int command) { return command >= 0 && command < kCatalogueCommands; }
  static int ClampCommand(int command);

  std::vector<Block> blocks_ = std::vector<Block>(kCatalogueCommands);
};

// The program's catalogue.
HartCatalogue& TheCatalogue();
void ResetCatalogue();

// Finds the catalogue file (current folder, then the program's folder, then
// the installed data folder) and reads it into TheCatalogue(). On failure
// shows "open bin file failed!" or "bad form file!" and returns 0.
int LoadCatalogue();

// The same from a given path; no message. 0 success, otherwise the message.
const char* LoadCatalogueFrom(const std::string& path, HartCatalogue& catalogue);

}  // namespace jqx
