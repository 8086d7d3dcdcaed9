// The serial debugging assistant's exchange: raw bytes through the gateway.
#pragma once

#include <string>

#include "link/link.h"

namespace jqx {

// Writes a frame without closing the port on failure and reads what comes
// back; "Failed writting serial port" in message when the write fails.
Bytes ExchangePassThrough(Link& link, const Bytes& frame, std::string* message);

}  // namespace jqx
