// The program's start-up: command line, catalogue, the one configuration,
// the optional simulated gateway, and the main window.
#pragma once

namespace jqx::app {

// Runs the desktop program; the process's exit status.
int RunProgram(int argc, char** argv);

}  // namespace jqx::app
