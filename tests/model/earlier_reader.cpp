#include "tests/model/earlier_reader.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string_view>

#include "model/product.h"
#include "model/xml_guard.h"
#include "tests/model/xml_test_util.h"
#include "tests/support/recording_prompt.h"

namespace jqx::test {
namespace {

constexpr int kEarlierMaxNesting = 64;
// Longest UTF-8 sequence, in NUL bytes after the text.
constexpr std::size_t kParsePadding = 4;

// The earlier reader refused a document nested too deep before parsing it,
// with a scan that followed the parser's rules for tags, comments, CDATA
// sections and quoted values.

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

bool NestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  std::size_t pos = 0;
  while ((pos = text.find('<', pos)) != std::string_view::npos) {
    const std::string_view rest = text.substr(pos);
    if (StartsDeclaration(text, pos)) {
      pos = DeclarationEnd(text, pos);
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

// Line ends as TinyXML's own file loader reads them: CR LF and lone CR
// become LF. Character references such as &#x0D; are not affected.
std::string NormaliseLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

void CopyElement(const TiXmlElement& from, pugi::xml_node to) {
  for (const TiXmlAttribute* a = from.FirstAttribute(); a; a = a->Next()) {
    to.append_attribute(a->Name()).set_value(a->Value());
  }
  for (const TiXmlElement* child = from.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    CopyElement(*child, to.append_child(child->Value()));
  }
}

// The refusal without the position and the parser's description, which
// differ between parsers.
std::string Reason(const std::string& error) {
  return error.substr(0, error.find(" (line "));
}

}  // namespace

std::string ReadWithEarlierReader(const std::string& text, pugi::xml_document& document) {
  if (!LooksLikeXml(text)) return "The file is not an XML document";
  if (!NestingWithin(text, kEarlierMaxNesting)) {
    return "The file is nested deeper than a configuration file can be";
  }
  std::string padded = NormaliseLineEnds(text);
  padded.append(kParsePadding, '\0');
  TiXmlDocument parsed;
  parsed.Parse(padded.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  if (parsed.Error()) {
    return "The file is not a well-formed XML document (line " + std::to_string(parsed.ErrorRow()) +
           ", column " + std::to_string(parsed.ErrorCol()) + ": " + parsed.ErrorDesc() + ")";
  }
  const TiXmlElement* root = parsed.RootElement();
  if (!root) return "The file has no root element";
  CopyElement(*root, document.append_child(root->Value()));
  return {};
}

void ExpectSameAsEarlierReader(const std::string& text, const std::string& label) {
  RecordingPrompt prompt;
  CProductZP480 now;
  CProductZP480 before;
  now.Initialise();
  before.Initialise();
  std::string nowError;
  const int nowLoaded = now.LoadFromString(text, &nowError);
  pugi::xml_document document;
  std::string beforeError = ReadWithEarlierReader(text, document);
  const int beforeLoaded = beforeError.empty() ? before.LoadParsed(document, &beforeError) : 0;
  ASSERT_EQ(nowLoaded, beforeLoaded)
      << label << "\nnow: " << nowError << "\nbefore: " << beforeError;
  if (nowLoaded == 1) {
    EXPECT_EQ(WithoutDateTime(now.SaveToString()), WithoutDateTime(before.SaveToString())) << label;
  } else {
    EXPECT_EQ(Reason(nowError), Reason(beforeError)) << label;
  }
}

}  // namespace jqx::test
