// Releasing the values held by arrays and objects without recursion: a container's destructor
// hands its nested containers to a per-thread queue, and the outermost release drains it in a
// loop. So a chain of arrays or objects nested a million levels deep (which data or a script
// can build) is freed without exhausting the stack.
#pragma once

#include "rt/Value.h"

namespace rt::detail {

// Takes the value (leaving it undefined); a nested array, object, instance or function is
// released later in the outermost release's loop, anything else at once.
void releaseValue(Value& v);

}  // namespace rt::detail
