// Compares the open configuration with what a gateway holds, field by field,
// over what the gateway image carries (names, help texts and whether a byte
// entry is enabled are not part of it).
#pragma once

#include <string>
#include <vector>

namespace jqx {

class CProductZP480;

// Every difference in words: "where: what: ours X, the gateway's Y".
std::vector<std::string> CompareWithGateway(const CProductZP480& ours,
                                            const CProductZP480& gateway);

}  // namespace jqx
