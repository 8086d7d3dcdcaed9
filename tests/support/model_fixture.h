// A fresh default configuration for each test, with a prompt that records
// what the core shows.
#pragma once

#include <gtest/gtest.h>

#include "model/product.h"
#include "tests/support/recording_prompt.h"

namespace jqx::test {

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    product.Initialise();
  }

  CHartbus& hart() { return product.Hartbus(); }
  CProfilebus& fieldbus() { return product.Fieldbus(); }

  CProductZP480 product;
  RecordingPrompt prompt;
};

}  // namespace jqx::test
