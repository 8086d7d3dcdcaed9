// Writes the configuration file's XML text directly: every element carries
// its data in one Value attribute, children are indented by four spaces per
// level, and an element without children is closed as <Name Value="..." />.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace jqx {

class XmlWriter {
 public:
  // Makes room for size bytes of text at once.
  void Reserve(std::size_t size);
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
  std::string_view Text() const { return {buffer_.get(), used_}; }

 private:
  // Writes the start tag at out, without its end; returns where it ends.
  char* Tag(char* out, std::string_view name, std::string_view value);
  // Where at least size more bytes can be written; Written says how far
  // they went.
  char* WritableAt(std::size_t size) {
    if (capacity_ - used_ < size) [[unlikely]]
      Grow(size);
    return buffer_.get() + used_;
  }
  void Grow(std::size_t size);
  void Reallocate(std::size_t capacity);
  void Written(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

  // buffer_ is kept larger than the text, which is its first used_ bytes:
  // each element is written in place, without growing the text piece by
  // piece.
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::vector<std::string_view> open_;
  // The last start tag still waits for its '>' or " />".
  bool startTagPending_ = false;
};

}  // namespace jqx
