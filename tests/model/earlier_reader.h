// The configuration file reader the program had before its XML parser
// changed (TinyXML 2.6.2 with a pre-scan of the nesting), kept to show that
// the current reader accepts and refuses the same texts.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace jqx::test {

// Reads text as the earlier reader did. Returns why the text was refused,
// or an empty string when it was read: document then holds a copy of the
// elements and attributes the earlier parser built.
std::string ReadWithEarlierReader(const std::string& text, pugi::xml_document& document);

// Loads text with the current reader and with the earlier one into two
// fresh configurations and expects the same outcome: the same saved
// configuration, or the same refusal (for a malformed document, the same
// message up to the position and the parser's own description).
void ExpectSameAsEarlierReader(const std::string& text, const std::string& label);

}  // namespace jqx::test
