// The one-way platform: movement lands on it (and on its children, the wall
// among them) only from above.
#pragma once
#include "core/actor.h"

namespace tb {

class o_plat : public o_pausable {
    TB_OBJECT(o_plat, o_pausable)
public:
    void on_create() override;
};

}  // namespace tb
