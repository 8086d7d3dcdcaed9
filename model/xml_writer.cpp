#include "model/xml_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jqx {
namespace {

constexpr std::size_t kIndentWidth = 4;
constexpr char kHexDigits[] = "0123456789ABCDEF";
// The longest replacement of one character: &quot; &apos; &#x1F;
constexpr std::size_t kLongestEscape = 6;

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

// Which bytes are replaced, looked up rather than tested.
struct EscapeTable {
  bool needed[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 256; ++c) {
      needed[c] = c < 32 || !Entity(static_cast<unsigned char>(c)).empty();
    }
  }
};
constexpr EscapeTable kEscape;

char* Put(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}

char* PutIndent(char* out, std::size_t depth) {
  std::memset(out, ' ', depth * kIndentWidth);
  return out + depth * kIndentWidth;
}

// Where, from from on, the next byte of value that must be replaced lies;
// value.size() when there is none. Long values (the descriptions) are
// scanned sixteen bytes at a time.
std::size_t NextToEscape(std::string_view value, std::size_t from) {
#if defined(__SSE2__)
  const __m128i highestControl = _mm_set1_epi8(31);
  const __m128i specials[] = {_mm_set1_epi8('&'), _mm_set1_epi8('<'), _mm_set1_epi8('>'),
                              _mm_set1_epi8('"'), _mm_set1_epi8('\'')};
  for (; from + 16 <= value.size(); from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data() + from));
    __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highestControl), bytes);
    for (const __m128i special : specials)
      hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, special));
    if (const int mask = _mm_movemask_epi8(hits); mask != 0)
      return from + std::countr_zero(unsigned(mask));
  }
#endif
  while (from < value.size() && !kEscape.needed[static_cast<unsigned char>(value[from])]) ++from;
  return from;
}

// Writes value with the characters that cannot stand in an attribute
// replaced; tells whether it held a double quote.
char* PutEscaped(char* out, std::string_view value, bool& quoted) {
  for (std::size_t plain = 0;;) {
    const std::size_t next = NextToEscape(value, plain);
    out = Put(out, value.substr(plain, next - plain));
    if (next == value.size()) return out;
    plain = next + 1;
    const auto c = static_cast<unsigned char>(value[next]);
    quoted = quoted || c == '"';
    if (const std::string_view entity = Entity(c); !entity.empty()) {
      out = Put(out, entity);
      continue;
    }
    const char reference[] = {'&', '#', 'x', kHexDigits[c >> 4], kHexDigits[c & 15], ';'};
    out = Put(out, {reference, sizeof reference});
  }
}

}  // namespace

void XmlWriter::Reserve(std::size_t size) {
  if (size > text_.size()) text_.resize(size);
}

char* XmlWriter::Room(std::size_t size) {
  if (text_.size() - used_ < size) text_.resize(std::max(2 * text_.size(), used_ + size));
  return text_.data() + used_;
}

void XmlWriter::Declaration() {
  constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
  Written(Put(Room(kDeclaration.size()), kDeclaration));
}

void XmlWriter::Open(std::string_view name, std::string_view value) {
  StartTag(name, value);
  open_.push_back(name);
}

void XmlWriter::Close() {
  if (open_.empty()) return;
  const std::string_view name = open_.back();
  open_.pop_back();
  if (startTagPending_) {
    Written(Put(Room(4), " />\n"));
    startTagPending_ = false;
    return;
  }
  char* out = PutIndent(Room(open_.size() * kIndentWidth + name.size() + 4), open_.size());
  out = Put(out, "</");
  out = Put(out, name);
  Written(Put(out, ">\n"));
}

void XmlWriter::Leaf(std::string_view name, std::string_view value) {
  Open(name, value);
  Close();
}

void XmlWriter::Leaf(std::string_view name, long long value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Leaf(name, {digits, static_cast<std::size_t>(end - digits)});
}

std::string XmlWriter::Take() {
  text_.resize(used_);
  used_ = 0;
  open_.clear();
  startTagPending_ = false;
  return std::move(text_);
}

void XmlWriter::StartTag(std::string_view name, std::string_view value) {
  char* out = Room(2 + open_.size() * kIndentWidth + 1 + name.size() + 8 +
                   value.size() * kLongestEscape + 1);
  if (startTagPending_) out = Put(out, ">\n");
  out = PutIndent(out, open_.size());
  *out++ = '<';
  out = Put(out, name);
  out = Put(out, " Value=");
  // A value holding a double quote is quoted with single quotes (both are
  // escaped in any case), as files have always been written.
  char* opening = out++;
  bool quoted = false;
  out = PutEscaped(out, value, quoted);
  *opening = *out++ = quoted ? '\'' : '"';
  Written(out);
  startTagPending_ = true;
}

}  // namespace jqx
