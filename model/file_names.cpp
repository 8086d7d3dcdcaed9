#include "model/file_names.h"

namespace jqx {
namespace {

constexpr const char* kXmlExtension = ".xml";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The extension is what follows the last dot of the file's own name; a
// leading dot names a hidden file, not an extension.
bool HasExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot != std::string::npos && dot > 0 && dot + 1 < name.size();
}

}  // namespace

std::string SaveAsXmlPath(const std::string& chosen) {
  return HasExtension(chosen) ? chosen : chosen + kXmlExtension;
}

std::string PromptXmlPath(const std::string& chosen) {
  return EndsWith(chosen, kXmlExtension) ? chosen : chosen + kXmlExtension;
}

}  // namespace jqx
