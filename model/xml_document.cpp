#include "model/xml_document.h"

#include <algorithm>

#include "model/xml_guard.h"

namespace jqx {
namespace {

// Elements and attributes with entities decoded and line ends normalised;
// attribute values keep their tabs and line breaks, text is not needed.
constexpr unsigned kParseOptions = pugi::parse_escapes | pugi::parse_eol;

struct TextPosition {
  std::size_t line = 1;
  std::size_t column = 1;
};

// Line and column of offset. The parser writes NUL bytes behind names and
// values; one of them may stand where a line break was, so the line can be
// one short in a file that breaks lines inside a tag.
TextPosition PositionOf(const std::string& text, std::ptrdiff_t offset) {
  const std::size_t end =
      std::min(text.size(), static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
  TextPosition position;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++position.line;
      position.column = 1;
    } else {
      ++position.column;
    }
  }
  return position;
}

std::string NotWellFormed(const std::string& text, std::ptrdiff_t offset, const char* why) {
  const TextPosition at = PositionOf(text, offset);
  return std::string(kNotWellFormed) + " (line " + std::to_string(at.line) + ", column " +
         std::to_string(at.column) + ": " + why + ")";
}

bool RepeatsAnAttribute(pugi::xml_node element) {
  for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
    for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
      if (std::string_view(a.name()) == b.name()) return true;
    }
  }
  return false;
}

// What the walk over the nodes found wrong; the first such element.
class TreeCheck : public pugi::xml_tree_walker {
 public:
  explicit TreeCheck(int maxDepth) : maxDepth_(maxDepth) {}

  // A node deeper than maxDepth lies inside an element nested deeper than
  // a configuration file can be (an empty element that deep does not
  // count, as a self-closed one would not).
  bool for_each(pugi::xml_node& node) override {
    if (depth() > maxDepth_) {
      tooDeep = true;
      return false;
    }
    if (!repeatedAttribute && RepeatsAnAttribute(node)) repeatedAttribute = node;
    return true;
  }

  bool tooDeep = false;
  pugi::xml_node repeatedAttribute;

 private:
  int maxDepth_;
};

// A document that broke off in a declaration, comment, CDATA section,
// document type or unknown tag before its first element, with no '>' after
// the point where it broke: it has no root element rather than a malformed
// one, as such files have always been told.
bool BrokeOffBeforeAnElement(const pugi::xml_parse_result& result,
                             const pugi::xml_document& document, const std::string& text) {
  switch (result.status) {
    case pugi::status_bad_pi:
    case pugi::status_bad_comment:
    case pugi::status_bad_cdata:
    case pugi::status_bad_doctype:
    case pugi::status_unrecognized_tag:
      break;
    default:
      return false;
  }
  const auto from = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
  return !document.document_element() && text.find('>', from) == std::string::npos;
}

// The document's leading XML declaration becomes blanks: its bytes are read
// as they are whatever encoding it names, and a declaration closed by '>'
// alone, which files have always been allowed, is not refused.
void BlankOutDeclaration(std::string& text) {
  const std::size_t start = FirstMarkup(text);
  if (!StartsDeclaration(text, start)) return;
  const std::size_t end = DeclarationEnd(text, start);
  std::fill(text.begin() + static_cast<std::ptrdiff_t>(start),
            text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
}

}  // namespace

bool ParseXmlInPlace(std::string& text, pugi::xml_document& document, std::string& error) {
  if (LooksLikeWideText(text)) {
    error = kNotUtf8;
    return false;
  }
  if (!LooksLikeXml(text)) {
    error = kNotXml;
    return false;
  }
  BlankOutDeclaration(text);
  // The parser takes the buffer's last byte as its end and overwrites it;
  // handing it the string's terminating NUL as the last byte keeps the
  // text's own last character.
  const pugi::xml_parse_result result = document.load_buffer_inplace(
      text.data(), text.size() + 1, kParseOptions, pugi::encoding_utf8);
  // Even a document that failed to parse is checked for its depth: a file
  // nested too deep is refused as such, wherever it also goes wrong.
  TreeCheck fault(kMaxXmlNesting);
  document.traverse(fault);
  if (fault.tooDeep) {
    error = kNestedTooDeep;
  } else if (result.status == pugi::status_no_document_element ||
             BrokeOffBeforeAnElement(result, document, text)) {
    error = kNoRootElement;
  } else if (!result) {
    error = NotWellFormed(text, result.offset, result.description());
  } else if (fault.repeatedAttribute) {
    error = NotWellFormed(text, fault.repeatedAttribute.offset_debug(), "Repeated attribute");
  } else {
    return true;
  }
  return false;
}

}  // namespace jqx
