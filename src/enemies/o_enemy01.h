// The crawler: creeps along its floor, turns back at every ledge and wall, and
// hurries while a hero stands on its level. From the moment it is seen it
// carries a hitbox of its own for the rest of its life.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy01 : public o_enemy {
    TB_OBJECT(o_enemy01, o_enemy)
public:
    enum class S { wait, idle, run };
    double idle_spd = 0.6;  // pixels per step
    double run_spd = 1.8;   // while a hero is on its level

    const StateTable* state_table() const override;
    void come_in() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void crawl_logic();
    bool hero_on_level() const;
};

}  // namespace tb
