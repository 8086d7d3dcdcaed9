// Helpers for the file tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "model/product.h"

namespace jqx::test {

inline std::string ExamplePath(const std::string& name) {
  return std::string(JQX_EXAMPLES_DIR) + "/" + name;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The document without its DateTime element, which changes with every save.
inline std::string WithoutDateTime(std::string text) {
  const std::size_t start = text.find("<DateTime");
  if (start != std::string::npos) text.erase(start, text.find('>', start) - start);
  return text;
}

}  // namespace jqx::test
