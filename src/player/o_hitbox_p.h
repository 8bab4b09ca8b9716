// The hero's punch hitbox: act_hitbox configures it, the hero moves it.
#pragma once
#include "core/actor.h"

namespace tb {

class o_hitbox_p : public Hitbox {
    TB_OBJECT(o_hitbox_p, Hitbox)
public:
    void on_create() override;
};

}  // namespace tb
