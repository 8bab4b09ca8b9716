// The standing gunner: stays where it is placed, turns to the nearest hero
// while it waits, then fires a burst of six pellets the way it faces without
// turning. o_enemy02a (a shorter wait) and o_enemy02b (sturdier) are rows of
// the family's variants.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy02 : public o_enemy {
    TB_OBJECT(o_enemy02, o_enemy)
public:
    enum class S { wait, idle, shot };
    struct Variant {
        double hp;
        int idle_tm;  // steps of waiting before each burst
    };
    static const Variants<Variant> variants;
    static constexpr int burst = 6;  // pellets a burst fires

    int idle_tm = 60;
    int act_time = 0;

    const StateTable* state_table() const override;
    void come_in() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void idle_start();
    void idle_logic();
    void shot_update(int entry);
    void shot_wrap();
};

}  // namespace tb
