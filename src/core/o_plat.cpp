#include "core/o_plat.h"

namespace tb {

TB_REGISTER_OBJECT(o_plat)

// Behind the actors.
void o_plat::on_create() { depth = 10; }

}  // namespace tb
