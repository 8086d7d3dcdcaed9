/*
 * Examines raw text before it reaches the XML parser: whether it is in a wide encoding, whether it
 * can be XML at all, and where its declaration starts and ends. The functions only view the text
 * and report positions, which may equal its size, so a caller must check before indexing.
 */
#include "model/xml_guard.h"

#include <algorithm>

namespace jqx {
namespace {

bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Only text is folded to lower case, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
  // pos is tested first because the unsigned subtraction would wrap around if it lay past the end.
  if (pos > text.size() || text.size() - pos < prefix.size()) return false;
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
    // The value ends at the same kind of quote that opened it, so a '>' inside the quotes does not
    // end the declaration.
    const std::size_t close = text.find(text[pos], pos + 1);
    return close == std::string_view::npos ? text.size() : close + 1;
  }
  while (pos < text.size() && !IsBlank(text[pos]) && text[pos] != '/' && text[pos] != '>') ++pos;
  return pos;
}

}  // namespace

std::size_t FirstMarkup(std::string_view text) {
  std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

bool LooksLikeXml(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  const std::size_t pos = FirstMarkup(text);
  return pos < text.size() && text[pos] == '<';
}

bool LooksLikeWideText(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  // Without a byte order mark, exactly one NUL in the first two bytes gives it away: in UTF-16 '<'
  // is 3C 00 or 00 3C.
  return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

bool StartsDeclaration(std::string_view text, std::size_t pos) {
  return StartsWithNoCase(text, pos, "<?xml");
}

// pos must be where StartsDeclaration matched. For <?xml version="1.0"> at 0, the attribute ends
// at 19, where '>' stands, and the result is 20; an unclosed declaration runs to the end of the
// text.
std::size_t DeclarationEnd(std::string_view text, std::size_t pos) {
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
  return std::min(pos, text.size());
}

}  // namespace jqx
