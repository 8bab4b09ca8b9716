// The sword-and-magic soldier, a large enemy placed like a regular one. It
// sleeps once seen until a hero comes near or strikes it, then walks at the
// nearest hero; each walk cycle ends in a charge with a leaping slash when the
// hero is close, else in a cast of three spells straight ahead. A hero's
// missile coming near while it walks or casts is parried: it turns and swings,
// untouchable for the whole swing, and the blade's hitbox cancels the missile.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy06 : public o_enemy {
    TB_OBJECT(o_enemy06, o_enemy)
public:
    enum class S { wait, idle, idle2, walk, run, asword, cast, sword };

    static constexpr double health = 8;     // the same with two players
    static constexpr double wake_dx = 128;  // a hero this near (and wake_dy) wakes it
    static constexpr double wake_dy = 16;
    static constexpr double charge_dx = 104;   // a walk ends in a charge this near, else a cast
    static constexpr double slash_dx = 48;     // the charge leaps this near
    static constexpr double recharge_dx = 96;  // a landing this near charges again
    static constexpr double parry_dx = 56;     // a missile this far either side, 32 up, is parried
    static constexpr double parry_dy = 32;
    static constexpr double leap_xspd = 3.5;
    static constexpr double leap_yspd = -1.5;
    static constexpr double max_fall = 6;
    static constexpr double spell_dx = 14;  // the spell leaves the hand
    static constexpr double spell_dy = -9;
    static constexpr double spell_margin = 8;  // cast only this near the view

    double walk_spd = 0.4;
    double run_spd = 2;

    const StateTable* state_table() const override;
    void come_in() override;
    void on_create() override;
    void to_hurt(double dir) override;
    void draw_me() override;
    void dump_vars(VarWriter& out) const override;

private:
    // Horizontal distance to the target; only with a target.
    double tag_dx() const;

    void idle_wrap();
    void idle2_wrap();
    void walk_logic();
    void walk_wrap();
    void run_logic();
    void asword_start();
    void asword_logic();
    void cast_start();
    void cast_update(int entry);
    void cast_wrap();
    void sword_start();
    void sword_update(int entry);
    void sword_wrap();
    // Walking or casting: a hero's missile in reach starts a swing at it.
    void watch_missile();
};

}  // namespace tb
