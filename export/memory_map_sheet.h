// The "Memory map" sheet: one row per memory range in use.
#pragma once

namespace jqx {

class CProductZP480;
class ISheet;

void WriteMemoryMap(const CProductZP480& product, ISheet& sheet);

}  // namespace jqx
