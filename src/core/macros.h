// Shared names with no code of their own.
#pragma once

namespace tb {

void macros();

}  // namespace tb
