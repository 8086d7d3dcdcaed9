// What a window benchmark sets up once its QApplication exists: every
// message box answered at once, and the HART catalogue the windows read.
#pragma once

#include "bench/message_answerer.h"
#include "catalogue/catalogue.h"
#include "catalogue/program_files.h"

namespace jqx::bench {

inline void PrepareWindows() {
  AnswerEveryMessageBox();
  LoadCatalogueFrom(ExecutableFolder() + "/HART_command_desc.bin", TheCatalogue());
}

}  // namespace jqx::bench
