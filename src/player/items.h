// The items a defeated enemy leaves: they hop out, fall onto the platform
// below, blink once their time is nearly up and vanish; the first hero to
// touch one collects it for its player.
#pragma once
#include "core/actor.h"

namespace tb {

// The level-gauge item, and the base of the other two.
class o_item_b : public Body {
    TB_OBJECT(o_item_b, Body)
public:
    static constexpr int still_steps = 180;  // lying still, then blinking
    static constexpr int blink_steps = 120;  // blinking, then gone
    static constexpr double max_fall = 6;

    double grav = 0.2;
    int step = 0;  // 0 lying still, 1 blinking before it vanishes
    int air = 1;   // 1 while hopping or falling

    // The reward for player n.
    virtual void get(int n);

    void on_create() override;
    void on_step() override;
    void on_alarm(int index) override;                        // 0: blink, then vanish
    void on_collision(Instance& other, int target) override;  // o_player
    void on_draw() override;
    void dump_vars(VarWriter& out) const override;
};

class o_item_hp : public o_item_b {
    TB_OBJECT(o_item_hp, o_item_b)
public:
    void get(int n) override;
};

class o_item_ammo : public o_item_b {
    TB_OBJECT(o_item_ammo, o_item_b)
public:
    void get(int n) override;
};

}  // namespace tb
