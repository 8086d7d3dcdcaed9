// The file a name typed into a save dialog stands for.
#pragma once

#include <string>

namespace jqx {

// Save As: ".xml" is added only to a name without an extension, so
// "upper.XML" and "plant.v2" are saved as typed.
std::string SaveAsXmlPath(const std::string& chosen);
// Saving at the save question of New or of closing: ".xml" is added to
// every name that does not end in ".xml".
std::string PromptXmlPath(const std::string& chosen);

}  // namespace jqx
