// Automatic placement of every command's data in gateway memory: the
// commands of the current node list are packed one after another, send data
// from address 3000, receive data from address 0, without gaps.
#pragma once

namespace jqx {

class CHartbus;
class CVelaNode;
class CVelaCommand;

inline constexpr int kSendAreaEnd = 4000;     // one past the last send address
inline constexpr int kReceiveAreaEnd = 1600;  // one past the last receive address
inline constexpr const char* kSendOverflow = "Data memory starting address to send overflow";
inline constexpr const char* kReceiveOverflow =
    "Starting address of memory to receive data overflow";
inline constexpr const char* kSendLengthMissing = "Transmission data length is empty";
inline constexpr const char* kReceiveLengthMissing = "Receive data length is empty";

// Maps all commands of the current node list; 1 when both areas hold them,
// 0 after an overflow message (the assignments stay).
int AutoMap(CHartbus& bus);

// Maps a node's commands in list order, advancing the two cursors.
void MapCommands(CVelaNode& node, int& sendCursor, int& receiveCursor);

// Gives one command its addresses and derived values and advances the
// cursors by its lengths (in advanced mode, each byte entry its own receive
// address).
void MapAddresses(CVelaCommand& command, int& sendCursor, int& receiveCursor);

}  // namespace jqx
