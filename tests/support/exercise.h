// Runs every read-only and display operation over a configuration, whatever
// state a loaded file left it in: what the program does after opening a file.
#pragma once

namespace jqx {
class CProductZP480;
}

namespace jqx::test {

// What the display operations showed.
struct ExerciseSummary {
  int nodes = 0;     // nodes of both lists
  int commands = 0;  // commands shown, each in its own grid
  int rows = 0;      // grid rows the commands filled
};

ExerciseSummary ExerciseConfiguration(CProductZP480& product);

}  // namespace jqx::test
