// The missile (sub-weapon 1) and its explosion. The missile speeds up and
// explodes on the first enemy that takes its hit or the first wall; an enemy
// shot or hitbox that freezes (delay above 0) cancels it in a harmless blast.
// The explosion stays where it burst until its animation has played once.
#pragma once
#include "player/o_bullet_p.h"

namespace tb {

class o_blt_p01 : public StraightShot {
    TB_OBJECT(o_blt_p01, StraightShot)
public:
    static constexpr double max_spd = 9;
    double acc = 0.3;  // speed gained per step

    void hit_enemy() override { explode(); }
    void hit_wall(double, double) override { explode(); }

    void on_create() override;
    void on_step() override;
    // o_wall (the base's), o_hitbox_e and o_bullet_e.
    void on_collision(Instance& other, int target) override;
    void dump_vars(VarWriter& out) const override;

private:
    // Bursts into an explosion, if its hero is still there to own one, and ends.
    void explode();
};

class o_blt_p03 : public o_bullet_p {
    TB_OBJECT(o_blt_p03, o_bullet_p)
public:
    void init(int owner, double xd) override;

    void on_create() override;
    void on_animation_end() override;
};

}  // namespace tb
