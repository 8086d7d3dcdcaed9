/*
 * Packs the data of the commands end to end by passing two cursors, one for send and one for
 * receive addresses, from AutoMap through the nodes to each command. A command is given the
 * cursors' present values and then moves them on by its lengths, so the order of the lists decides
 * the addresses. The area limits are checked once, after the last command.
 */
#include "mapping/auto_map.h"

#include <algorithm>
#include <climits>

#include "model/command.h"
#include "model/decimal.h"
#include "model/hartbus.h"
#include "model/item.h"
#include "model/node.h"
#include "model/user_prompt.h"

namespace jqx {
namespace {

// Items past the end of a short command (one read from a damaged file) are
// absent: they are neither read nor written.
CVelaItem* ItemAt(CVelaCommand& command, int position) {
  return position < command.GetItemCount() ? command.GetItem(position) : nullptr;
}

void SetIfPresent(CVelaCommand& command, int position, long long value) {
  if (CVelaItem* item = ItemAt(command, position)) item->CurrentVal = ToText(value);
}

long long IntOf(CVelaCommand& command, int position) {
  return ItemInt(ItemAt(command, position));
}

// Cursors are 32-bit; lengths from a file may be anything.
void Advance(int& cursor, long long length) {
  // The sum is formed in 64 bits and then limited: 2147483000 plus 1000 stops at 2147483647
  // instead of wrapping to a negative address.
  cursor = static_cast<int>(std::clamp<long long>(cursor + length, INT_MIN, INT_MAX));
}

// Entries of 4 and 2 bytes with the cursor at 10 get addresses 10 and 14 and leave it at 16.
void PlaceByteEntries(CVelaCommand& command, int& receiveCursor) {
  const int count = command.ByteEntryCount();
  for (int k = 0; k < count; ++k) {
    ByteEntry entry(*command.GetItem(kPosFirstByteEntry + k));
    entry.SetAddress(ToText(receiveCursor));
    Advance(receiveCursor, ToInt(entry.Length()));
  }
}

}  // namespace

void MapAddresses(CVelaCommand& command, int& sendCursor, int& receiveCursor) {
  SetIfPresent(command, kPosSendAddress, sendCursor);
  SetIfPresent(command, kPosReceiveAddress, receiveCursor);
  for (int position : kTypedWithDerived) {
    SetIfPresent(command, DerivedPosition(position),
                 DerivedValue(position, IntOf(command, position)));
  }
  // Both lengths are looked for before either cursor moves, so a command lacking one takes up no
  // room and the next command starts at the same addresses.
  if (!ItemAt(command, kPosSendBytes)) {
    UserPrompt().ShowMessage(kSendLengthMissing);
    return;
  }
  if (!ItemAt(command, kPosReceiveBytes)) {
    UserPrompt().ShowMessage(kReceiveLengthMissing);
    return;
  }
  if (command.IsAdvanced()) {
    PlaceByteEntries(command, receiveCursor);
  } else {
    Advance(receiveCursor, IntOf(command, kPosReceiveBytes));
  }
  Advance(sendCursor, IntOf(command, kPosSendBytes));
}

void MapCommands(CVelaNode& node, int& sendCursor, int& receiveCursor) {
  for (CVelaCommand* command : node.Commands()) MapAddresses(*command, sendCursor, receiveCursor);
}

int AutoMap(CHartbus& bus) {
  int sendCursor = kSendAreaStart;
  int receiveCursor = 0;
  for (CVelaNode* node : bus.CurrentNodes()) MapCommands(*node, sendCursor, receiveCursor);
  // The cursor stands one past the last byte used, so ending exactly at 4000 still fits. A send
  // overflow is reported alone, without looking at the receive area.
  if (sendCursor > kSendAreaEnd) {
    UserPrompt().ShowMessage(kSendOverflow);
    return 0;
  }
  if (receiveCursor > kReceiveAreaEnd) {
    UserPrompt().ShowMessage(kReceiveOverflow);
    return 0;
  }
  return 1;
}

}  // namespace jqx
