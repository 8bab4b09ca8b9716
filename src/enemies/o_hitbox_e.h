// The enemies' melee hitbox: act_hitbox configures it, the owner moves it.
#pragma once
#include "core/actor.h"

namespace tb {

class o_hitbox_e : public Hitbox {
    TB_OBJECT(o_hitbox_e, Hitbox)
public:
    void on_create() override;
};

}  // namespace tb
