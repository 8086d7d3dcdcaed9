/*
 * Decides from the headers alone whether a shared library file is whole. ElfFileComplete opens the
 * file, reads the ELF header, and then lets HeaderFits and SegmentsFit compare the offsets and
 * sizes it declares with the real file size. The first check that fails stores its reason through
 * Refuse, which accepts a null pointer when the caller wants no text.
 */
#include "catalogue/elf_check.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace jqx {
namespace {

bool Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// Reads exactly count bytes at offset.
bool ReadAt(int fd, void* data, std::size_t count, off_t offset) {
  return pread(fd, data, count, offset) == static_cast<ssize_t>(count);
}

// Whether [offset, offset + count) lies within size, without overflow.
bool Within(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  // The first test keeps size - offset from wrapping below zero. For offset 100, count 50 and size
  // 120, only 20 bytes remain, so the range is refused.
  return offset <= size && count <= size - offset;
}

bool HeaderFits(const ElfW(Ehdr) & header, std::uint64_t size, std::string* why) {
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return Refuse(why, "not an ELF file");
  const unsigned char nativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
  if (header.e_ident[EI_CLASS] != nativeClass) return Refuse(why, "built for another machine");
  // SegmentsFit reads the table straight into an array of this struct, so the entry size in the
  // file must match it exactly.
  if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0) {
    return Refuse(why, "no program headers");
  }
  if (!Within(header.e_phoff, std::uint64_t{header.e_phnum} * header.e_phentsize, size)) {
    return Refuse(why, "cut short: its program headers lie past the end of the file");
  }
  return true;
}

bool SegmentsFit(int fd, const ElfW(Ehdr) & header, std::uint64_t size, std::string* why) {
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)),
              static_cast<off_t>(header.e_phoff))) {
    return Refuse(why, "its program headers cannot be read");
  }
  for (const ElfW(Phdr) & segment : segments) {
    const bool mapped = segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC;
    // The size in the file counts here, not the size in memory, which may be larger because
    // zero-filled data takes no file space.
    if (mapped && !Within(segment.p_offset, segment.p_filesz, size)) {
      return Refuse(why, "cut short: a segment lies past the end of the file");
    }
  }
  return true;
}

}  // namespace

bool ElfFileComplete(const std::string& path, std::string* why) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait forever; this way the open
  // returns and the regular-file test below turns it away.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Refuse(why, std::strerror(errno));
  struct stat info {};
  ElfW(Ehdr) header{};
  bool complete = false;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Refuse(why, "not a regular file");
  } else if (!ReadAt(fd, &header, sizeof header, 0)) {
    Refuse(why, "cut short: shorter than an ELF header");
  } else {
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // The order matters: SegmentsFit sizes its array and picks its read position from header
    // fields that HeaderFits has already checked against the file size.
    complete = HeaderFits(header, size, why) && SegmentsFit(fd, header, size, why);
  }
  close(fd);
  return complete;
}

}  // namespace jqx
