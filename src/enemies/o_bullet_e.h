// The enemy shot base: everything an enemy or a room throws at the heroes
// (shots, explosions, hazards, beams) carries the hit record a struck hero
// reads. An ordinary shot (normal) goes when it leaves the view.
#pragma once
#include "core/actor.h"
#include "player/hit_record.h"

namespace tb {

// The heading of a shot given only a direction sign: 0 right for 1, 180 left for -1.
inline double heading_of(double xd) { return 90 - 90 * xd; }

// ap, xd, delay and hit_enemy (run after the shot has struck a hero) are the
// EnemyShotHit a struck hero reads.
class o_bullet_e : public o_pausable, public EnemyShotHit {
    TB_OBJECT(o_bullet_e, o_pausable)
public:
    int normal = 1;  // 1: ordinary shot, gone outside the view and at a section's end; 0: hazard

    // Faces the side xd_: the side a struck hero is thrown to, and its picture's.
    void face(double xd_) {
        xd = xd_;
        image_xscale = xd_;
    }
    // Faces the side xd_ and flies along dir at its own speed; level without one.
    void head(double xd_, double dir) {
        face(xd_);
        direction = dir;
    }
    void head(double xd_) { head(xd_, heading_of(xd_)); }
    // Run every step the shot overlaps a wall, with the wall's left and right edges.
    virtual void hit_wall(double left, double right) {}

    void on_create() override;
    void on_collision(Instance& other, int target) override;  // o_wall
    // A child keeping itself alive outside the view replaces this with an empty handler.
    void on_outside_view() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
