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
  // <?xml version="1.0" encoding="UTF-8" ?>
  // Makes room for size bytes of text at once.
  void Reserve(std::size_t size) { text_.reserve(size); }
  void Declaration();
  // Starts an element that children may follow; Close ends it.
  void Open(const char* name, std::string_view value);
  void Close();
  // An element without children.
  void Leaf(const char* name, std::string_view value);
  void Leaf(const char* name, long long value);

  // The text written so far; the writer is empty afterwards.
  std::string Take();

 private:
  void StartTag(const char* name, std::string_view value);
  void Indent(std::size_t depth);
  void AppendEscaped(std::string_view value);

  std::string text_;
  std::vector<const char*> open_;
  // The last start tag still waits for its '>' or " />".
  bool startTagPending_ = false;
};

}  // namespace jqx
