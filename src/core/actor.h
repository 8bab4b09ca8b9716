// The typed bases the core functions act on. o_pausable is an object of its
// own (the pause deactivates it and its descendants); Body, Actor and Hitbox
// are C++ bases only, so the objects deriving from them keep o_pausable as
// their parent in the object data.
#pragma once
#include <string>
#include "platform/builtins.h"
#include "platform/object_table.h"

namespace tb {

class o_pausable : public Instance {
    TB_OBJECT(o_pausable, Instance)
};

// Something that moves with move_x / move_y: origin at the middle of the feet,
// body box from (x - hw, y - hh) to (x + hw, y), independent of the mask.
class Body : public o_pausable {
public:
    using Parent = o_pausable;  // C++ base only: its object is its parent's
    double hw = 0, hh = 0;
    double xspd = 0, yspd = 0;
    double xspd_ex = 0;    // added to xspd
    double xspd_rate = 1;  // scales xspd + xspd_ex

    void dump_vars(VarWriter& out) const override;
};

class StateTable;

// A hero or an enemy: a moving body driven by the animation-state player,
// owning at most one hitbox at a time.
class Actor : public Body {
public:
    using Parent = Body;  // C++ base only: its object is its parent's
    // Animation-state player (core/animation.h): the names of the
    // current, the previous and the state being entered, and where in it.
    std::string anim, anim_prev, anim_next;
    int anim_index = 0;
    int anim_time = 0;
    const StateTable* states = nullptr;  // the class's table
    int state = -1;                      // row of `anim` in it
    bool anim_on = false;                // false: no state runs (before the first, after anim_destroy)

    // The class's states; none for an object without code of its own.
    virtual const StateTable* state_table() const { return nullptr; }

    // Hitbox owner.
    int hb = -1;         // object number of its hitbox object
    int hitbox = noone;  // its open hitbox
    int n = 0;           // player number, copied to its hitboxes

    void dump_vars(VarWriter& out) const override;
};

// The common part of the player's and the enemies' hitbox objects: everything
// act_hitbox writes and the struck side reads.
class Hitbox : public o_pausable {
public:
    using Parent = o_pausable;  // C++ base only: its object is its parent's
    double dx = 0, dy = 0;      // offset from the owner, in the owner's facing
    int owner = noone;
    int n = 0;
    double ap = 0;  // damage; 0 is a harmless body
    double delay = 0;

    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
