#include "model/xml_writer.h"

#include "model/decimal.h"

namespace jqx {
namespace {

constexpr std::string_view kIndent = "    ";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The replacement of a character that cannot stand in an attribute value
// as it is; empty for one that can.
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

// Which bytes AppendEscaped replaces, looked up rather than tested.
struct EscapeTable {
  bool needed[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 256; ++c) {
      needed[c] = c < 32 || !Entity(static_cast<unsigned char>(c)).empty();
    }
  }
};
constexpr EscapeTable kEscape;

}  // namespace

void XmlWriter::Declaration() {
  text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
}

void XmlWriter::Open(const char* name, std::string_view value) {
  StartTag(name, value);
  open_.push_back(name);
}

void XmlWriter::Close() {
  if (open_.empty()) return;
  const char* name = open_.back();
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

void XmlWriter::Leaf(const char* name, std::string_view value) {
  Open(name, value);
  Close();
}

void XmlWriter::Leaf(const char* name, long long value) {
  Leaf(name, ToText(value));
}

std::string XmlWriter::Take() {
  open_.clear();
  startTagPending_ = false;
  return std::move(text_);
}

void XmlWriter::StartTag(const char* name, std::string_view value) {
  if (startTagPending_) text_ += ">\n";
  Indent(open_.size());
  text_ += '<';
  text_ += name;
  // A value holding a double quote is quoted with single quotes (both are
  // escaped in any case), as files have always been written.
  const char quote = value.find('"') == std::string_view::npos ? '"' : '\'';
  text_ += " Value=";
  text_ += quote;
  AppendEscaped(value);
  text_ += quote;
  startTagPending_ = true;
}

void XmlWriter::Indent(std::size_t depth) {
  text_.append(depth * kIndent.size(), ' ');
}

void XmlWriter::AppendEscaped(std::string_view value) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if (!kEscape.needed[c]) continue;
    text_.append(value.substr(plain, i - plain));
    plain = i + 1;
    if (const std::string_view entity = Entity(c); !entity.empty()) {
      text_ += entity;
      continue;
    }
    const char reference[] = {'&', '#', 'x', kHexDigits[c >> 4], kHexDigits[c & 15], ';'};
    text_.append(reference, sizeof reference);
  }
  text_.append(value.substr(plain));
}

}  // namespace jqx
