#include "core/macros.h"

namespace tb {

void macros() {}

}  // namespace tb
