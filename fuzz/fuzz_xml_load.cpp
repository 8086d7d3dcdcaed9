// The configuration file loader on arbitrary input, followed by everything
// the program does with a loaded configuration.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/product.h"
#include "model/registry.h"
#include "tests/support/exercise.h"
#include "tests/support/recording_prompt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    jqx::test::RecordingPrompt prompt;
    jqx::CProductZP480 product;
    product.Initialise();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (product.LoadFromString(text) == 1) jqx::test::ExerciseConfiguration(product);
  }
  jqx::ObjectRegistry::Instance().FreeAll();
  return 0;
}
