// The heroes' shot base: the hit record an enemy reads when a shot strikes it,
// the reaction to walls and the end outside the view. Shots are created and
// then given their owner and direction through init.
#pragma once
#include "core/actor.h"

namespace tb {

class o_bullet_p : public o_pausable {
    TB_OBJECT(o_bullet_p, o_pausable)
public:
    double ap = 1;      // damage of one accepted hit
    double delay = 0;   // freeze given to a struck enemy, in steps
    int owner = noone;  // the hero that fired it
    int n = 0;          // the owner's player number
    double xd = 0;      // direction sign

    // Fired by `owner` (a hero, or the hero a shell or missile was fired by)
    // towards xd. The base is never fired: a shot that is has its own.
    virtual void init(int owner, double xd);
    // Called by a struck enemy after every hit it accepts, the killing one included.
    virtual void hit_enemy() {}
    // Every step the shot overlaps a wall, with the wall's left and right edges.
    virtual void hit_wall(double left, double right) {}

    void on_create() override;
    void on_collision(Instance& other, int target) override;  // o_wall
    // A shot that must outlive the view replaces this with an empty handler.
    void on_outside_view() override;
    void dump_vars(VarWriter& out) const override;

protected:
    // owner, its player number, and xd: what every init sets.
    void take_owner(int owner, double xd);
    // The owner's player number; a shot is only fired by an existing hero.
    int owner_n(int owner) const;
};

// A shot that flies by the runner's motion straight along its facing, mirrored
// by image_xscale.
class StraightShot : public o_bullet_p {
public:
    void init(int owner, double xd) override;
};

}  // namespace tb
