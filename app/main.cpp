// jqx-zp-cfg: the desktop configuration and diagnostics program.
#include "app/window/start_up.h"

int main(int argc, char** argv) {
  return jqx::app::RunProgram(argc, argv);
}
