// Parsing the configuration file's text into an XML document.
#pragma once

#include <string>

#include <pugixml.hpp>

namespace jqx {

// A configuration file nests 11 levels; this leaves generous room.
inline constexpr int kMaxXmlNesting = 64;

inline constexpr const char* kNotXml = "The file is not an XML document";
inline constexpr const char* kNotUtf8 =
    "The file is in UTF-16 or UTF-32, not UTF-8: save it as UTF-8 and open it again";
inline constexpr const char* kNestedTooDeep =
    "The file is nested deeper than a configuration file can be";
inline constexpr const char* kNoRootElement = "The file has no root element";
inline constexpr const char* kNotWellFormed = "The file is not a well-formed XML document";

// Parses text into document, in place: text is changed and must outlive
// the document. Refused, with the reason in error: text in UTF-16 or UTF-32,
// text that cannot be XML
// (a NUL byte, or not starting with '<'), a malformed document, one without
// an element, one nested deeper than kMaxXmlNesting, and an element that
// repeats an attribute. Bytes are taken as they are (no conversion from the
// declared encoding); CR LF and lone CR in values read as LF.
bool ParseXmlInPlace(std::string& text, pugi::xml_document& document, std::string& error);

}  // namespace jqx
