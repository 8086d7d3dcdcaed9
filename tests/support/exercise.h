// Runs every read-only and display operation over a configuration, whatever
// state a loaded file left it in: what the program does after opening a file.
#pragma once

namespace jqx {
class CProductZP480;
}

namespace jqx::test {

void ExerciseConfiguration(CProductZP480& product);

}  // namespace jqx::test
