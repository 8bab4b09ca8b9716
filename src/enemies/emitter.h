// A hidden emitter a room places (drips, drops, beams): it shows nothing itself
// and begins a step after it is made, or as many steps as the room's creation
// code gives.
#pragma once
#include "core/actor.h"

namespace tb {

class Emitter : public o_pausable {
public:
    using Parent = o_pausable;  // C++ base only: its object is its parent's

    // The first emission t steps from now.
    void init(int t) { alarm[0] = t; }
    bool init_from_room(double t) override {  // the room's creation code: its first delay
        init(int(t));
        return true;
    }

    void on_create() override {
        visible = false;
        alarm[0] = 1;
    }
};

}  // namespace tb
