// The rushing mine: lies still until a hero comes near on its level, flashes
// its arming lights twice, then rushes that way and blows up on a hero, a wall,
// the end of its floor or when its run is spent. It cannot be struck and its
// shell does no harm: only the blast (o_blt_e02) hurts.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy04 : public o_enemy {
    TB_OBJECT(o_enemy04, o_enemy)
public:
    enum class S { wait, idle, active, move };
    static constexpr double reach = 80;  // a hero nearer than this on its level arms it
    double move_spd = 4;                 // pixels per step
    int xdir = 0;                        // rush direction; 0 until armed
    int act_time = 0;                    // steps of rush left

    const StateTable* state_table() const override;
    void come_in() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

    // Gone, with a blast and its sound only where it can be seen; never a drop.

private:
    void idle_logic();
    void move_logic();
    void active_wrap();
    void move_start();
};

}  // namespace tb
