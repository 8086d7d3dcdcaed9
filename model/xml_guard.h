// A first look at a file's text before it is parsed as XML.
#pragma once

#include <string_view>

namespace jqx {

// False for text that cannot be an XML document at all: one holding a NUL
// byte, or one whose first character after an optional byte order mark and
// blanks is not '<'.
bool LooksLikeXml(std::string_view text);
// Whether text is in UTF-16 or UTF-32: it starts with their byte-order mark,
// or its first character is ASCII with NUL bytes beside it.
bool LooksLikeWideText(std::string_view text);

// Where the document's first markup starts, after an optional byte order
// mark and blanks; the end of text when there is none.
std::size_t FirstMarkup(std::string_view text);

// Whether an XML declaration ("<?xml", in any case) starts at pos.
bool StartsDeclaration(std::string_view text, std::size_t pos);

// Just past the end of the XML declaration that starts at pos, as
// configuration files have always been read: at the first '>' outside the
// quoted values of version, encoding and standalone, whether or not a '?'
// stands before it (any other token runs to a blank or '>'); the end of
// text when there is none.
std::size_t DeclarationEnd(std::string_view text, std::size_t pos);

}  // namespace jqx
