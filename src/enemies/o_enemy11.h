// The kamikaze walker a spawner drops: it falls at a steady speed, turns to the
// nearest hero on landing and runs straight on, blowing up on a hero, at a
// ledge or against a wall. Shot down it only pops. o_enemy11a and o_enemy11b
// are rows of the family's variants.
#pragma once
#include "core/animation.h"
#include "enemies/o_enemy.h"

namespace tb {

class o_enemy11 : public o_enemy {
    TB_OBJECT(o_enemy11, o_enemy)
public:
    enum class S { fall, move };
    struct Variant {
        double hp;
        double yspd;      // fall speed, pixels per step
        double move_spd;  // run speed, pixels per step
    };
    static const Variants<Variant> variants;

    double move_spd = 3;

    const StateTable* state_table() const override;
    void on_create() override;
    void to_die() override;
    void dump_vars(VarWriter& out) const override;

    // Blows up: the explosion where the camera sees it, and gone either way.

private:
    void fall_logic();
    void move_logic();
    bool touches_hero() const;
};

}  // namespace tb
