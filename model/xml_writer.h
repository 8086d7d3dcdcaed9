// Writes the configuration file's XML text directly: every element carries
// its data in one Value attribute, children are indented by four spaces per
// level, and an element without children is closed as <Name Value="..." />.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace jqx {

class XmlWriter {
 public:
  // Makes room for size bytes of text at once.
  void Reserve(std::size_t size) { text_.reserve(size); }
  // <?xml version="1.0" encoding="UTF-8" ?>
  void Declaration();
  // Starts an element that children may follow; Close ends it. The name is
  // kept as a view until then.
  void Open(std::string_view name, std::string_view value);
  void Close();
  // An element without children.
  void Leaf(std::string_view name, std::string_view value);
  void Leaf(std::string_view name, long long value);

  // The text written so far, valid until the writer is written to again.
  std::string_view Text() const { return text_; }

 private:
  // Writes the start tag without its end, after ending a pending one.
  void StartTag(std::string_view name, std::string_view value);
  void Indent(std::size_t depth);
  void AppendEscaped(std::string_view value);

  std::string text_;
  std::vector<std::string_view> open_;
  // The last start tag still waits for its '>' or " />".
  bool startTagPending_ = false;
};

}  // namespace jqx
