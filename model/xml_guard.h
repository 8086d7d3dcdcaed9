// A pre-parse check of element nesting. The XML parser descends recursively,
// so a hostile document nested hundreds of thousands of levels deep would
// overflow the stack; such a document is refused before parsing.
#pragma once

#include <string_view>

namespace jqx {

// A configuration file nests 11 levels; this leaves generous room.
inline constexpr int kMaxXmlNesting = 64;

// True when no element of text is nested deeper than maxDepth. The scan
// follows the parser's own rules for where tags, comments, CDATA sections
// and quoted attribute values begin and end, so it never counts less nesting
// than the parser will build.
bool NestingWithin(std::string_view text, int maxDepth);

// False for text that cannot be an XML document at all: one holding a NUL
// byte, or one whose first character after an optional byte order mark and
// blanks is not '<'.
bool LooksLikeXml(std::string_view text);

}  // namespace jqx
