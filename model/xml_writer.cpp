#include "model/xml_writer.h"

#include <charconv>

namespace jqx {
namespace {

constexpr std::size_t kIndentWidth = 4;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The replacement of a character that cannot stand in an attribute value
// as it is; empty for one that can (control characters are written as
// character references instead).
constexpr std::string_view Entity(unsigned char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&apos;";
    default:
      return {};
  }
}

bool MustBeReplaced(unsigned char c) {
  return c < 32 || !Entity(c).empty();
}

}  // namespace

void XmlWriter::Declaration() {
  text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
}

void XmlWriter::Open(std::string_view name, std::string_view value) {
  StartTag(name, value);
  startTagPending_ = true;
  open_.push_back(name);
}

void XmlWriter::Close() {
  if (open_.empty()) return;
  const std::string_view name = open_.back();
  open_.pop_back();
  if (startTagPending_) {
    text_ += " />\n";
    startTagPending_ = false;
    return;
  }
  Indent(open_.size());
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

void XmlWriter::Leaf(std::string_view name, std::string_view value) {
  StartTag(name, value);
  text_ += " />\n";
}

void XmlWriter::Leaf(std::string_view name, long long value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Leaf(name, {digits, static_cast<std::size_t>(end - digits)});
}

void XmlWriter::StartTag(std::string_view name, std::string_view value) {
  if (startTagPending_) text_ += ">\n";
  startTagPending_ = false;
  Indent(open_.size());
  text_ += '<';
  text_ += name;
  text_ += " Value=";
  // A value holding a double quote is quoted with single quotes (both are
  // escaped in any case), as files have always been written.
  const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
  text_ += quote;
  AppendEscaped(value);
  text_ += quote;
}

void XmlWriter::Indent(std::size_t depth) {
  text_.append(depth * kIndentWidth, ' ');
}

// Runs of plain characters are copied whole; each other character is
// replaced by its entity or a character reference.
void XmlWriter::AppendEscaped(std::string_view value) {
  std::size_t plain = 0;
  for (std::size_t at = 0; at < value.size(); ++at) {
    const auto c = static_cast<unsigned char>(value[at]);
    if (!MustBeReplaced(c)) continue;
    text_.append(value.substr(plain, at - plain));
    plain = at + 1;
    if (const std::string_view entity = Entity(c); !entity.empty()) {
      text_ += entity;
    } else {
      const char reference[] = {'&', '#', 'x', kHexDigits[c >> 4], kHexDigits[c & 15], ';'};
      text_.append(reference, sizeof reference);
    }
  }
  text_.append(value.substr(plain));
}

}  // namespace jqx
