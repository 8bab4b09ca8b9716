// The heroes' shot base: the hit record an enemy reads when a shot strikes it.
// Every child's init sets owner, n and xd.
#pragma once
#include "core/actor.h"

namespace tb {

class o_bullet_p : public o_pausable {
    TB_OBJECT(o_bullet_p, o_pausable)
public:
    double ap = 1;          // damage of one accepted hit
    double delay = 0;       // freeze given to a struck enemy, in steps
    int owner = noone;      // the hero that fired it
    int n = 0;              // the owner's player number
    double xd = 0;          // direction sign

    // Called by a struck enemy after every hit it accepts, the killing one included.
    virtual void hit_enemy() {}

    void on_create() override;
    void dump_vars(VarWriter& out) const override;
};

}  // namespace tb
