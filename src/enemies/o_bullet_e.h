// The enemy shot base: everything an enemy or a room throws at the heroes
// (shots, explosions, hazards, beams) carries the hit record a struck hero
// reads. An ordinary shot (normal) goes when it leaves the view.
#pragma once
#include "core/actor.h"

namespace tb {

class o_bullet_e : public o_pausable {
    TB_OBJECT(o_bullet_e, o_pausable)
public:
    int normal = 1;         // 1: ordinary shot, gone outside the view and at a section's end; 0: hazard
    double ap = 1;          // damage to a hero; 0 is harmless
    double xd = 0;          // direction sign; a struck hero turns against it (0: no turn)
    double delay = 0;       // above 0: a hero's missile touching it is cancelled

    // Run after the shot has struck a hero (the hero's collision calls it).
    virtual void hit_enemy() {}
    // Run every step the shot overlaps a wall, with the wall's left and right edges.
    virtual void hit_wall(double left, double right) {}

    void on_create() override;
    void on_collision(Instance& other, int target) override;   // o_wall
    // A child keeping itself alive outside the view replaces this with an empty handler.
    void on_outside_view() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
