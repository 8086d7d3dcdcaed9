#include "model/xml_writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>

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

// Copies text to out. Most texts written (names, numbers) are short: those
// of up to 16 bytes are copied as two fixed-size blocks that may overlap,
// which the compiler inlines, instead of through a call.
char* Put(char* out, std::string_view text) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size >= 8 && size <= 16) {
    std::memcpy(out, from, 8);
    std::memcpy(out + size - 8, from + size - 8, 8);
  } else if (size >= 4 && size < 8) {
    std::memcpy(out, from, 4);
    std::memcpy(out + size - 4, from + size - 4, 4);
  } else if (size < 4) {
    for (std::size_t i = 0; i < size; ++i) out[i] = from[i];
  } else {
    std::memcpy(out, from, size);
  }
  return out + size;
}

// Writes the indentation of depth levels. Up to kShallow levels are copied
// as one fixed block of spaces, which the compiler turns into a few moves;
// the space asked for always covers that block.
constexpr std::size_t kShallow = 16;
constexpr std::size_t kIndentBlock = kShallow * kIndentWidth;
constexpr char kSpaces[kIndentBlock + 1] =
    "                                                                ";
static_assert(sizeof kSpaces == kIndentBlock + 1);

char* PutIndent(char* out, std::size_t depth) {
  if (depth <= kShallow) {
    std::memcpy(out, kSpaces, kIndentBlock);
  } else {
    std::memset(out, ' ', depth * kIndentWidth);
  }
  return out + depth * kIndentWidth;
}

// The space PutIndent needs at depth.
std::size_t IndentSpace(std::size_t depth) {
  return std::max(depth * kIndentWidth, kIndentBlock);
}

// The most a tag with its indentation can take, the pending '>' of its
// parent and its end included.
std::size_t TagBound(std::size_t depth, std::string_view name, std::string_view value) {
  return 2 + IndentSpace(depth) + 1 + name.size() + 8 + value.size() * kLongestEscape + 1 + 4;
}

bool MustBeReplaced(char byte) {
  const auto c = static_cast<unsigned char>(byte);
  return c < 32 || !Entity(c).empty();
}

std::size_t NextToEscapeByteByByte(std::string_view value, std::size_t from) {
  while (from < value.size() && !MustBeReplaced(value[from])) ++from;
  return from;
}

#if defined(__SSE2__)
// Values are looked at in blocks of this many bytes.
constexpr std::size_t kScanBlock = 16;

// Bit i is set when byte i of bytes must be replaced.
unsigned EscapesIn(__m128i bytes) {
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(31)), bytes);
  const __m128i markup = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('&')),
                                      _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')),
                                                   _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))));
  const __m128i quotes = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\'')));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_or_si128(controls, _mm_or_si128(markup, quotes))));
}

__m128i LoadBlock(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The first and the last eight of the size (8 to 16) bytes at p, which
// overlap when size is below 16.
__m128i LoadEnds(const char* p, std::size_t size) {
  std::uint64_t first = 0, last = 0;
  std::memcpy(&first, p, 8);
  std::memcpy(&last, p + size - 8, 8);
  return _mm_set_epi64x(static_cast<long long>(last), static_cast<long long>(first));
}

// Where the first byte to be replaced lies among the size bytes at p;
// size when there is none. Nothing beyond the value is read: a value's
// last bytes short of a block are looked at in a block (or two halves)
// that ends with the value and overlaps bytes already found clean.
std::size_t FirstEscape(const char* p, std::size_t size) {
  if (size < 8) return NextToEscapeByteByByte({p, size}, 0);
  if (size < kScanBlock) {
    const unsigned mask = EscapesIn(LoadEnds(p, size));
    if (mask == 0) return size;
    const auto bit = static_cast<std::size_t>(std::countr_zero(mask));
    return bit < 8 ? bit : size - kScanBlock + bit;
  }
  std::size_t at = 0;
  for (; at + kScanBlock <= size; at += kScanBlock) {
    if (const unsigned mask = EscapesIn(LoadBlock(p + at)); mask != 0)
      return at + static_cast<std::size_t>(std::countr_zero(mask));
  }
  if (at == size) return size;
  const unsigned mask = EscapesIn(LoadBlock(p + size - kScanBlock));
  return mask == 0 ? size : size - kScanBlock + static_cast<std::size_t>(std::countr_zero(mask));
}

// Where, from from on, the next byte of value that must be replaced lies;
// value.size() when there is none.
std::size_t NextToEscape(std::string_view value, std::size_t from) {
  return from + FirstEscape(value.data() + from, value.size() - from);
}
#else
std::size_t NextToEscape(std::string_view value, std::size_t from) {
  return NextToEscapeByteByByte(value, from);
}
#endif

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
  if (size > capacity_) Reallocate(size);
}

void XmlWriter::Grow(std::size_t size) {
  Reallocate(std::max(2 * capacity_, used_ + size));
}

void XmlWriter::Reallocate(std::size_t capacity) {
  // The bytes are written before they are read: they need no clearing.
  auto larger = std::make_unique_for_overwrite<char[]>(capacity);
  if (used_ != 0) std::memcpy(larger.get(), buffer_.get(), used_);
  buffer_ = std::move(larger);
  capacity_ = capacity;
}

void XmlWriter::Declaration() {
  constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
  Written(Put(WritableAt(kDeclaration.size()), kDeclaration));
}

void XmlWriter::Open(std::string_view name, std::string_view value) {
  Written(Tag(WritableAt(TagBound(open_.size(), name, value)), name, value));
  startTagPending_ = true;
  open_.push_back(name);
}

void XmlWriter::Close() {
  if (open_.empty()) return;
  const std::string_view name = open_.back();
  open_.pop_back();
  if (startTagPending_) {
    Written(Put(WritableAt(4), " />\n"));
    startTagPending_ = false;
    return;
  }
  char* out = PutIndent(WritableAt(IndentSpace(open_.size()) + name.size() + 4), open_.size());
  out = Put(out, "</");
  out = Put(out, name);
  Written(Put(out, ">\n"));
}

void XmlWriter::Leaf(std::string_view name, std::string_view value) {
  char* out = Tag(WritableAt(TagBound(open_.size(), name, value)), name, value);
  Written(Put(out, " />\n"));
}

void XmlWriter::Leaf(std::string_view name, long long value) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Leaf(name, {digits, static_cast<std::size_t>(end - digits)});
}

char* XmlWriter::Tag(char* out, std::string_view name, std::string_view value) {
  if (startTagPending_) out = Put(out, ">\n");
  startTagPending_ = false;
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
  return out;
}

}  // namespace jqx
