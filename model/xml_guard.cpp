#include "model/xml_guard.h"

namespace jqx {
namespace {

// Position just past the first occurrence of terminator at or after from;
// the end of text when there is none.
std::size_t SkipPast(std::string_view text, std::size_t from, std::string_view terminator) {
  const std::size_t found = text.find(terminator, from);
  return found == std::string_view::npos ? text.size() : found + terminator.size();
}

// The parser takes '<' followed by a letter, '_' or any byte from 127 on as
// the start of an element.
bool StartsElement(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 127;
}

// Scans a start tag from its '<' to just past its '>', skipping quoted
// attribute values; selfClosing tells whether it ended with "/>".
std::size_t SkipStartTag(std::string_view text, std::size_t pos, bool& selfClosing) {
  char quote = 0;
  char previous = 0;
  for (++pos; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      selfClosing = previous == '/';
      return pos + 1;
    }
    previous = quote ? 0 : c;
  }
  selfClosing = true;
  return pos;
}

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
  if (text.size() - pos < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[pos + i];
    const char lower = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
    if (lower != prefix[i]) return false;
  }
  return true;
}

// One name="value" pair of the declaration; past its value, or the end of
// text where the parser would fail (after which nothing it reads matters).
std::size_t SkipDeclarationAttribute(std::string_view text, std::size_t pos) {
  while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '=' && text[pos] != '>') ++pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos >= text.size() || text[pos] != '=') return text.size();
  ++pos;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
    const char quote = text[pos];
    return SkipPast(text, pos + 1, std::string_view(&quote, 1));
  }
  while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '/' && text[pos] != '>') ++pos;
  return pos;
}

// The XML declaration as the parser reads it: only the values of version,
// encoding and standalone are quoted; anything else runs to a blank or '>'.
std::size_t SkipDeclaration(std::string_view text, std::size_t pos) {
  pos += 5;  // "<?xml"
  while (pos < text.size()) {
    if (text[pos] == '>') return pos + 1;
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (StartsWithNoCase(text, pos, "version") || StartsWithNoCase(text, pos, "encoding") ||
        StartsWithNoCase(text, pos, "standalone")) {
      pos = SkipDeclarationAttribute(text, pos);
    } else {
      while (pos < text.size() && text[pos] != '>' && !IsBlank(text[pos])) ++pos;
    }
  }
  return pos;
}

}  // namespace

bool LooksLikeXml(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos < text.size() && text[pos] == '<';
}

bool NestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    const std::string_view rest = text.substr(pos);
    if (StartsWithNoCase(text, pos, "<?xml")) {
      pos = SkipDeclaration(text, pos);
    } else if (rest.starts_with("<!--")) {
      pos = SkipPast(text, pos + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      pos = SkipPast(text, pos + 9, "]]>");
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      pos = SkipPast(text, pos, ">");
    } else if (rest.size() > 1 && StartsElement(static_cast<unsigned char>(rest[1]))) {
      bool selfClosing = false;
      pos = SkipStartTag(text, pos, selfClosing);
      if (!selfClosing && ++depth > maxDepth) return false;
    } else {
      // Declarations, processing instructions and anything else up to '>'.
      pos = SkipPast(text, pos + 1, ">");
    }
  }
  return true;
}

}  // namespace jqx
