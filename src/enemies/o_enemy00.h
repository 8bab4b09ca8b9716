// The walkers: they come in facing the middle of the view, walk, turn back at
// walls, drop straight down from ledges and crouch a moment on landing.
// o_enemy00a, o_enemy12 and o_enemy12a are rows of the family's variants.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy00 : public o_enemy {
    TB_OBJECT(o_enemy00, o_enemy)
public:
    enum class S { wait, walk, fall, land };
    struct Variant {
        double hp;
        double walk_spd;  // pixels per step
    };
    static const Variants<Variant> variants;

    double walk_spd = 1.7;

    const StateTable* state_table() const override;
    void come_in() override;
    void draw_me() override;
    void on_create() override;
    void dump_vars(VarWriter& out) const override;

private:
    void ground_logic();
    void fall_logic();
};

}  // namespace tb
