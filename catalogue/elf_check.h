// A look at a shared library before the dynamic loader maps it. The loader
// maps the file's segments into memory; a file cut short (an interrupted
// copy) then faults with SIGBUS at the first touch instead of failing.
#pragma once

#include <string>

namespace jqx {

// True when path is a regular file holding an ELF object of this machine's
// class whose program headers and loadable segments all lie within the
// file; otherwise false with the reason in why.
bool ElfFileComplete(const std::string& path, std::string* why);

}  // namespace jqx
