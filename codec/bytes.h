// Raw bytes as they cross the serial line.
#pragma once

#include <cstdint>
#include <vector>

namespace jqx {

using Bytes = std::vector<std::uint8_t>;

}  // namespace jqx
