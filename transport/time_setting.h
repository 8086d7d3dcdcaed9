// Times the user may set through the environment (allowances on top of the
// protocol's time-outs).
#pragma once

namespace jqx {

// A time in milliseconds from the environment: the variable's value when it
// is a number from 0 to 5000, else fallback.
int MillisecondsSetting(const char* variable, int fallback);

}  // namespace jqx
