// A frame of the gateway's protocol said in one line, for the link traffic
// view and trace files: what it asks or answers, its size and whether its
// checksum is right. Never fails: a short or unknown frame says so.
#pragma once

#include <string>

#include "codec/bytes.h"

namespace jqx {

// request: the frame went to the gateway (else it came from it).
std::string DescribeFrame(const Bytes& frame, bool request);

}  // namespace jqx
