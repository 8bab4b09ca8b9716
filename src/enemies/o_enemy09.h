// The wall spear turret: fixed in the wall, it thrusts its spear three times
// in every 220-step cycle, each thrust only while it is in view. The spear is
// a shot of its own that the turret drives.
#pragma once
#include "core/animation.h"
#include "enemies/o_bullet_e.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_blt_e11;

class o_enemy09 : public o_enemy {
    TB_OBJECT(o_enemy09, o_enemy)
public:
    enum class S { wait, idle };
    int bt = noone;  // its spear

    const StateTable* state_table() const override;
    void come_in() override;
    void on_create() override;
    void to_die() override;
    void dump_vars(VarWriter& out) const override;

    // Its spear, made anew when the one it had is gone (a clearing of the shots takes it).
    o_blt_e11& spear();

private:
    void idle_update(int entry);
};

// The spear: rests at the turret's slot; fire() sends it 64 px out and back,
// 8 px every other step. It outlives the view, and is drawn as a shaft from its
// rest position to the head.
class o_blt_e11 : public o_bullet_e {
    TB_OBJECT(o_blt_e11, o_bullet_e)
public:
    enum class Phase { rest, out, back };
    static constexpr double reach = 64, stride = 8;
    Phase step = Phase::rest;

    void init(double xd_) { face(xd_); }
    void fire();

    void on_create() override;
    void on_alarm(int index) override;
    void on_outside_view() override {}
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
