// The memory monitor's ".data" loader and reply placement on arbitrary input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "link/memory_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  jqx::MemoryGrid output(jqx::MemoryGrid::Area::kOutput);
  output.LoadText(std::string(reinterpret_cast<const char*>(data), size));
  output.SaveText();
  output.SendBlock(59);
  output.PlaceReply(jqx::Bytes(data, data + size));
  jqx::MemoryGrid input(jqx::MemoryGrid::Area::kInput);
  input.PlaceReply(jqx::Bytes(data, data + size));
  return 0;
}
