// Prints a configuration as the tree and parameter grid show it.
#pragma once

#include <ostream>

namespace jqx {
class CProductZP480;
}

namespace jqx::cli {

void PrintConfiguration(CProductZP480& product, std::ostream& out);

}  // namespace jqx::cli
